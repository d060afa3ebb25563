// Frame time, time scale and the fixed-step accumulator.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

using Engine::Time;

// Feeds frame lengths to a Time object and checks how many fixed steps each frame owes and which
// delta and scale are reported. BeginFrame adds the scaled delta to an accumulator and returns the
// steps due; the caller then runs each one between BeginFixedStep and EndFixedStep. Pauses and
// refused values are checked through the same readings.
TEST(Time, FixedStepsFollowTheAccumulator) {
    Time t;
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        // The first frame pays 0.04 of its 0.05 s and carries 0.01 over; the second then has 0.06
        // s, exactly three steps.
        int due = t.BeginFrame(0.05f);
        steps.push_back(due);
        for (int s = 0; s < due; ++s) {
            t.BeginFixedStep();
            t.EndFixedStep();
        }
    }
    // 0.05 s frames with a 0.02 s step: 2, 3, 2, 3 steps (0.2 s = 10 steps).
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_NEAR(t.FixedTime(), 0.2, 1e-6);
    EXPECT_NEAR(t.GameTime(), 0.2, 1e-6);
}

TEST(Time, ScaleStretchesGameTimeNotRealTime) {
    struct Case {
        float Scale;
        float Frame;
        float ExpectDelta;
        int ExpectSteps;
    };
    const Case cases[] = {
        {1.0f, 0.02f, 0.02f, 1}, {0.5f, 0.04f, 0.02f, 1},      {0.2f, 0.1f, 0.02f, 1},
        {0.0f, 0.1f, 0.0f, 0},   {1.0f, 2.0f, 1.0f / 3.0f, 8},  // capped delta, capped catch-up
    };
    for (const auto& c : cases) {
        // A fresh clock per case keeps one case's leftover time from adding steps to the next.
        Time t;
        t.SetTimeScale(c.Scale);
        const int due = t.BeginFrame(c.Frame);
        EXPECT_NEAR(t.DeltaTime(), c.ExpectDelta, 1e-6) << c.Scale << " " << c.Frame;
        EXPECT_FLOAT_EQ(t.RealDeltaTime(), c.Frame);
        // For the 2 s frame the capped third of a second would hold 16 steps of 0.02 s, but only 8
        // are granted. The real delta still reads 2 s.
        EXPECT_EQ(due, c.ExpectSteps) << c.Scale << " " << c.Frame;
    }
}

TEST(Time, ZeroFixedStepRunsNoStepsAndBadValuesAreRefused) {
    Engine::LogCapture log;
    Time t;
    t.SetFixedDeltaTime(0.0f);
    EXPECT_EQ(t.BeginFrame(0.1f), 0);
    t.SetFixedDeltaTime(-1.0f);
    t.SetTimeScale(NAN);
    t.SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(t.FixedDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.TimeScale(), 1.0f);
    // Zero is a legal step length that turns fixed steps off, so only the negative step, the NaN
    // and the negative scale are logged.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
}

TEST(Time, DeltaInsideAPhysicsStepIsTheStep) {
    Time t;
    t.BeginFrame(0.05f);
    t.BeginFixedStep();
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.02f);
    EXPECT_TRUE(t.InFixedStep());
    t.EndFixedStep();
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.05f);
}

TEST(Time, PausesNestAndHoldTheScaleSetMeanwhile) {
    Time t;
    t.AddPause();
    t.AddPause();
    t.SetTimeScale(0.5f);  // an effect changes the scale during the pause
    EXPECT_EQ(t.TimeScale(), 0.0f);
    EXPECT_EQ(t.UnpausedTimeScale(), 0.5f);
    EXPECT_EQ(t.BeginFrame(0.1f), 0);
    EXPECT_EQ(t.DeltaTime(), 0.0f);
    t.RemovePause();
    EXPECT_TRUE(t.IsPaused()) << "one pause is still held";
    EXPECT_EQ(t.TimeScale(), 0.0f);
    t.RemovePause();
    // The pause count must stop at zero: at -1, the AddPause below would only bring it back to 0
    // and time would keep running.
    t.RemovePause();  // one too many changes nothing
    EXPECT_FALSE(t.IsPaused());
    EXPECT_EQ(t.TimeScale(), 0.5f);
    t.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(t.DeltaTime(), 0.05f);
    t.AddPause();
    EXPECT_TRUE(t.IsPaused()) << "an extra removal does not bank a pause";
}
