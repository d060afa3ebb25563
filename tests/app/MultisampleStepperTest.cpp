// Multisampling steps down one halving per slow 90-frame window, never up, never below off.
#include <gtest/gtest.h>

#include <vector>

#include "MultisampleStepper.h"

namespace {

using Arcade::MultisampleStepper;

// Feeds whole windows of frames (each window: `slowFrames` frames of 30 ms, the rest 10 ms) and
// returns the samples after each window.
std::vector<int> SamplesAfterWindows(int samples, const std::vector<int>& slowFramesPerWindow) {
    MultisampleStepper stepper;
    std::vector<int> after;
    for (int slow : slowFramesPerWindow) {
        const int before = samples;
        for (int i = 0; i < MultisampleStepper::Window; ++i) {
            samples = stepper.AfterFrame(i < slow ? 30.0 : 10.0, samples);
            if (i + 1 < MultisampleStepper::Window) {
                EXPECT_EQ(samples, before) << "changes only at a window's end";
            }
        }
        after.push_back(samples);
    }
    return after;
}

TEST(MultisampleStepper, HalvesOncePerSlowWindowDownToOff) {
    struct Case {
        const char* name;
        int samples;
        std::vector<int> slowFrames;  // per window
        std::vector<int> expected;    // samples after each window
    };
    const Case cases[] = {
        {"fast windows keep 4x", 4, {0, 10, 44}, {4, 4, 4}},
        {"a slow median halves", 4, {46}, {2}},
        {"slow again: off", 4, {90, 90}, {2, 1}},
        {"off stays off", 4, {90, 90, 90}, {2, 1, 1}},
        {"8x steps through 4x and 2x", 8, {90, 90, 90}, {4, 2, 1}},
        {"a fast window between keeps the level", 4, {90, 0, 90}, {2, 2, 1}},
        {"a few slow frames do not count", 4, {20, 20}, {4, 4}},
        {"already off: nothing to do", 1, {90}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SamplesAfterWindows(c.samples, c.slowFrames), c.expected);
    }
}

}  // namespace
