/*
 * Turns each frame time into a bucket number by logarithm and counts it there, so no individual
 * times are stored. PercentileMs walks the counts back up to a rank and answers with that bucket's
 * middle. Draw calls have their own frame count, so a run that draws nothing still has frame times
 * to report.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Check.h"

namespace Arcade {

int FrameTimes::BucketOf(double ms) {
    // A 1 ms frame gives log(1000) / log(1.01) = 694.2, so bucket 694, whose middle reads back as
    // about 1.003 ms.
    if (!(ms > SmallestMs)) return 0;  // also NaN
    const double index = std::log(ms / SmallestMs) / std::log(BucketGrowth);
    return std::min(BucketCount - 1, static_cast<int>(index));
}

double FrameTimes::BucketMiddleMs(int bucket) {
    return SmallestMs * std::pow(BucketGrowth, static_cast<double>(bucket) + 0.5);
}

void FrameTimes::Record(double ms) {
    const int bucket = BucketOf(ms);
    ENGINE_ASSERT(bucket >= 0 && bucket < BucketCount, "frame time bucket out of range");
    uint32_t& slot = _buckets[static_cast<size_t>(bucket)];
    // A full bucket stays at its maximum instead of wrapping to 0.
    if (slot < std::numeric_limits<uint32_t>::max()) ++slot;
    ++_count;
    _last = ms;
    _max = std::max(_max, ms);
}

double FrameTimes::PercentileMs(double fraction) const {
    if (_count == 0) return 0.0;
    // The frame at this rank (0-based) in sorted order, as a sort of every frame would give it.
    const auto rank = static_cast<int64_t>(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(_count - 1));
    // With 100 frames, 0.95 gives rank 94; only the top rank gets the exact maximum.
    if (rank >= _count - 1) return _max;
    int64_t seen = 0;
    for (int b = 0; b < BucketCount; ++b) {
        seen += _buckets[static_cast<size_t>(b)];
        // The middle of a bucket can exceed the slowest frame in it, hence the cap.
        if (seen > rank) return std::min(BucketMiddleMs(b), _max);
    }
    return _max;
}

std::string FrameTimes::Summary() const {
    if (_count == 0) return {};
    char line[160];
    std::snprintf(line, sizeof line, "frames %lld, frame time median %.3f ms, 95th percentile %.3f ms, slowest %.3f ms",
                  static_cast<long long>(_count), PercentileMs(0.5), PercentileMs(0.95), _max);
    return line;
}

void FrameTimes::RecordDrawCalls(int calls) {
    calls = std::max(calls, 0);
    ++_drawFrames;
    _drawSum += calls;
    _drawMost = std::max(_drawMost, calls);
    _drawLast = calls;
}

std::string FrameTimes::DrawCallSummary() const {
    if (_drawFrames == 0) return {};
    char line[120];
    std::snprintf(line, sizeof line, "draw calls per frame: mean %.1f, most %d, last %d",
                  static_cast<double>(_drawSum) / static_cast<double>(_drawFrames), _drawMost, _drawLast);
    return line;
}

}  // namespace Arcade
