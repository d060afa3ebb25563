// Frame-time figures: fixed-size storage whatever the run's length, percentiles within a bucket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>
#include <vector>

#include "FrameTimes.h"

using Arcade::FrameTimes;

namespace {

// No heap storage at all: a run of ten million frames costs what a run of ten does.
static_assert(std::is_trivially_copyable_v<FrameTimes>, "frame times live in fixed-size storage");

TEST(FrameTimes, PercentilesMatchASortOfEveryFrameWithinABucket) {
    std::mt19937 rng(5);
    std::lognormal_distribution<double> frameMs(std::log(4.0), 0.6);
    FrameTimes times;
    std::vector<double> all;
    for (int i = 0; i < 20000; ++i) {
        const double ms = frameMs(rng);
        all.push_back(ms);
        times.Record(ms);
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(times.Count(), 20000);
    for (double fraction : {0.0, 0.5, 0.95, 0.99}) {
        const double exact = all[static_cast<size_t>(fraction * static_cast<double>(all.size() - 1))];
        EXPECT_NEAR(times.PercentileMs(fraction), exact, exact * 0.011) << fraction;
    }
    EXPECT_DOUBLE_EQ(times.MaxMs(), all.back());
    EXPECT_DOUBLE_EQ(times.PercentileMs(1.0), all.back());
}

TEST(FrameTimes, KeepsTheLastAndSlowestExactlyAndSurvivesOddValues) {
    FrameTimes times;
    EXPECT_EQ(times.PercentileMs(0.5), 0.0);
    EXPECT_TRUE(times.Summary().empty());
    for (double ms : {16.0, -3.0, 0.0, std::nan(""), 1e9, 16.5}) times.Record(ms);
    EXPECT_EQ(times.Count(), 6);
    EXPECT_DOUBLE_EQ(times.LastMs(), 16.5);
    EXPECT_DOUBLE_EQ(times.MaxMs(), 1e9);
    EXPECT_NE(times.Summary().find("frames 6, frame time median"), std::string::npos) << times.Summary();
}

}  // namespace
