#pragma once
// Frame-time figures in fixed-size storage: a histogram with buckets 1 % wide from 1 microsecond
// to 10 seconds, so a run of any length costs the same memory. Percentiles are read back to
// within a bucket (1 %); the last and the largest frame are kept exactly. A windowed run also
// counts the draw calls of each frame (mean, most and last).
#include <array>
#include <cstdint>
#include <string>

namespace Arcade {

class FrameTimes {
public:
    static constexpr double SmallestMs = 0.001;   // faster frames land in the first bucket
    static constexpr double LargestMs = 10000.0;  // slower frames land in the last bucket
    static constexpr double BucketGrowth = 1.01;  // each bucket is 1 % wider than the last
    static constexpr int BucketCount = 1621;      // log(LargestMs / SmallestMs) / log(BucketGrowth), rounded up

    void Record(double milliseconds);
    int64_t Count() const { return _count; }
    double LastMs() const { return _last; }
    double MaxMs() const { return _max; }
    // The frame time below which `fraction` (0..1) of the frames fall; 0 with no frames.
    double PercentileMs(double fraction) const;
    // "frames N, frame time median X ms, 95th percentile Y ms, slowest Z ms"; empty with no frames.
    std::string Summary() const;

    void RecordDrawCalls(int calls);
    int64_t DrawCallFrames() const { return _drawFrames; }
    // "draw calls per frame: mean X, most Y, last Z"; empty when no frame was drawn.
    std::string DrawCallSummary() const;

private:
    static int BucketOf(double milliseconds);
    static double BucketMiddleMs(int bucket);

    std::array<uint32_t, BucketCount> _buckets{};
    int64_t _count = 0;
    double _last = 0.0, _max = 0.0;
    int64_t _drawFrames = 0, _drawSum = 0;
    int _drawMost = 0, _drawLast = 0;
};

}  // namespace Arcade
