// The window's frame-rate cap, on made-up clock readings.
#include <gtest/gtest.h>

#include "FramePacer.h"

using Arcade::FramePacer;

namespace {

TEST(FramePacer, FastFramesWaitOutTheirIntervalAndLateOnesOweNothing) {
    FramePacer pacer(60);
    const double interval = 1.0 / 60.0;
    double t = 100.0;
    // Frames that take 5 ms begin one interval apart.
    for (int i = 0; i < 5; ++i) {
        const double start = t;
        const double wait = pacer.WaitAfterFrame(start, start + 0.005);
        EXPECT_NEAR(wait, interval - 0.005, 1e-9) << i;
        t = start + 0.005 + wait;
        EXPECT_NEAR(t, 100.0 + (i + 1) * interval, 1e-9);
    }
    // A 40 ms frame: no wait, and the next fast frame is not shortened to catch up.
    EXPECT_EQ(pacer.WaitAfterFrame(t, t + 0.040), 0.0);
    t += 0.040;
    EXPECT_NEAR(pacer.WaitAfterFrame(t, t + 0.005), interval - 0.005, 1e-9);
}

TEST(FramePacer, NoCapAndAChangedRate) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.WaitAfterFrame(1.0, 1.001), 0.0);
    pacer.SetFrameRate(-5);
    EXPECT_EQ(pacer.FrameRate(), 0);
    EXPECT_EQ(pacer.WaitAfterFrame(1.0, 1.001), 0.0);
    pacer.SetFrameRate(30);
    EXPECT_NEAR(pacer.WaitAfterFrame(2.0, 2.010), 1.0 / 30.0 - 0.010, 1e-9);
}

}  // namespace
