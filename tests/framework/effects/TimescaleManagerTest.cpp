// Time scale manager: physics step follows the scale, slow-motion ramps and hold, frame freeze
// length, refused arguments, real-time changes, and how the effects meet a pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/app/FocusPause.h"
#include "framework/effects/TimescaleManager.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

using Brindle::Scripts::TimeSystem::TimescaleManager;
using namespace Engine;

// Runs the static time scale functions against a fresh test world and reads back the scale and the
// physics step, which is expected to be 0.02 times the scale throughout. Durations become frame
// counts through Frame, so 0.5 s is 30 steps. Trace records when a slow motion reaches its target,
// leaves it and gets back to normal. The last test sets the effects against a pause, which has to
// win until it is resumed.
constexpr float Frame = 1.0f / 60.0f;

TEST(TimescaleManager, PhysicsStepFollowsTheScale) {
    Testing::TestWorld tw;
    struct Case {
        float Scale, WantScale, WantStep;
    };
    // The cases share one world, so each call must fully replace the scale before it. A scale of
    // 0.5 gives a step of 0.5 * 0.02 = 0.01, and -1 is raised to 0.
    for (const Case& c : {Case{0.5f, 0.5f, 0.01f}, Case{1.0f, 1.0f, 0.02f}, Case{0.0f, 0.0f, 0.0f},
                          Case{2.0f, 2.0f, 0.04f}, Case{-1.0f, 0.0f, 0.0f}}) {
        TimescaleManager::SetTimescale(c.Scale);
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), c.WantScale) << c.Scale;
        EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), c.WantStep) << c.Scale;
    }
}

// Runs frames until the scale settles back or `maxFrames` pass; records when the hold began and ended.
struct SlowMotionTrace {
    // Frame indexes counted from the start of the trace; -1 means it has not happened.
    int FirstAtTarget = -1, LastAtTarget = -1, BackAt = -1;
    // Starts above every scale used with Trace, so the first frame replaces it.
    float Lowest = 10.0f;
};

// Steps through all maxFrames frames with no early exit, so the caller can also check the settled
// scale afterwards.
SlowMotionTrace Trace(Testing::TestWorld& tw, float target, int maxFrames) {
    SlowMotionTrace t;
    for (int i = 0; i < maxFrames; ++i) {
        tw.Step(1, Frame);
        const float s = tw.World().GetTime().TimeScale();
        t.Lowest = std::min(t.Lowest, s);
        // The tolerance is tight so that ramp values close to the target do not count as part of
        // the hold.
        if (std::fabs(s - target) < 1e-6f) {
            if (t.FirstAtTarget < 0) t.FirstAtTarget = i;
            t.LastAtTarget = i;
        }
        // Needs the target to have been seen first; otherwise the normal scale at the start of the
        // ease-in would count as the return.
        if (t.LastAtTarget >= 0 && t.BackAt < 0 && s >= 1.0f) t.BackAt = i;
    }
    return t;
}

TEST(TimescaleManager, SlowMotionHoldsInRealTimeAndReturnsToNormal) {
    Testing::TestWorld tw;
    TimescaleManager::EnterSlowMotion(0.2f, 0.25f, 2.0f);
    const SlowMotionTrace t = Trace(tw, 0.2f, 60 * 5);
    EXPECT_FLOAT_EQ(t.Lowest, 0.2f);
    ASSERT_GE(t.FirstAtTarget, 0);
    // The ease-in runs on game time, so it lasts longer than 0.25 real seconds, but not for ever.
    EXPECT_GT(t.FirstAtTarget, 15);
    EXPECT_LT(t.FirstAtTarget, 60);
    // The hold: two real seconds at the target (give or take a frame).
    EXPECT_NEAR(static_cast<float>(t.LastAtTarget - t.FirstAtTarget + 1) * Frame, 2.0f, 2.5f * Frame);
    EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), 0.02f);
}

TEST(TimescaleManager, SlowMotionReturnScale) {
    struct Case {
        float Start, Back;
    };
    // The way back goes to the starting scale or to 1, whichever is larger: 0.5 and 0 return to 1,
    // while 2 returns to 2.
    for (const Case& c : {Case{0.5f, 1.0f}, Case{2.0f, 2.0f}, Case{0.0f, 1.0f}}) {
        Testing::TestWorld tw;
        TimescaleManager::SetTimescale(c.Start);
        TimescaleManager::EnterSlowMotion(0.2f, 0.25f, 0.5f);
        // The trace itself is not used; the call only runs 240 frames, enough for the whole slow
        // motion.
        Trace(tw, 0.2f, 60 * 4);
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), c.Back) << "started at " << c.Start;
        EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), c.Back * 0.02f) << "started at " << c.Start;
    }
}

TEST(TimescaleManager, ReturnRampRunsAtRealTimeSpeed) {
    Testing::TestWorld tw;
    TimescaleManager::EnterSlowMotion(0.25f, 0.5f, 0.2f);
    const SlowMotionTrace t = Trace(tw, 0.25f, 60 * 6);
    // From the end of the hold, the way back takes about the transition's 0.5 s (it speeds up as
    // the scale rises), far less than the 2 s a game-time ramp at 0.25 would take.
    ASSERT_GE(t.LastAtTarget, 0);
    EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 1.0f);
    ASSERT_GE(t.BackAt, 0);
    // 0.5 s is 30 frames, with one more for rounding. The lower bound of 10 below rejects a jump
    // straight back to 1.
    EXPECT_LE(t.BackAt - t.LastAtTarget, 31) << "the return ramp should end within 0.5 real seconds";
    EXPECT_GE(t.BackAt - t.LastAtTarget, 10);
}

TEST(TimescaleManager, FrameFreezeLastsTheFramesAtTheLastFrameTime) {
    struct Case {
        float PreviousScale, LastFrame, WantSeconds, WantBack;
    };
    // 20 frames after a 1/60 s frame freeze for 1/3 s; a hitch of 0.1 s is measured as 1/30 s.
    for (const Case& c : {Case{1.0f, Frame, 20 * Frame, 1.0f}, Case{0.5f, Frame, 20 * Frame, 1.0f},
                          Case{1.0f, 0.1f, 20.0f / 30.0f, 1.0f}, Case{2.0f, Frame, 20 * Frame, 2.0f}}) {
        Testing::TestWorld tw;
        TimescaleManager::SetTimescale(c.PreviousScale);
        // This step sets the frame time that FrameFreeze measures, so it must come right before
        // the freeze. For the 0.1 s case the limit of 1/30 s gives 20 / 30 s, or 40 frames of 1/60
        // s.
        tw.Step(1, c.LastFrame);
        float gameValue = 0.0f;
        // Created after the step above, so the value is still exactly 0 when the freeze begins.
        Tweens::To(gameValue, 100.0f, 1.0f).SetEase(Ease::Linear);
        bool realFired = false;
        // The last argument puts the timer on real time. Its 0.1 s fits into the shortest freeze
        // of 1/3 s.
        Tweens::DelayedCall(
            0.1f, [&] { realFired = true; }, true);
        TimescaleManager::FrameFreeze(20);
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 0.0f);
        EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), 0.0f);
        int frozen = 0;
        // The longest freeze needs about 40 frames; the cap of 200 only keeps a freeze that never
        // lifts from hanging the test.
        for (int i = 0; i < 200 && tw.World().GetTime().TimeScale() == 0.0f; ++i) {
            tw.Step(1, Frame);
            ++frozen;
            // Tested again after the step, because game time may already move in the frame that
            // lifts the freeze.
            if (tw.World().GetTime().TimeScale() == 0.0f) {
                EXPECT_EQ(gameValue, 0.0f) << "game time stands still";
            }
        }
        EXPECT_NEAR(static_cast<float>(frozen) * Frame, c.WantSeconds, 1.01f * Frame) << c.PreviousScale;
        EXPECT_TRUE(realFired) << "real-time timers run during the freeze";
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), c.WantBack);
        EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), c.WantBack * 0.02f);
    }
}

TEST(TimescaleManager, RefusesTargetsThatCannotWork) {
    Testing::TestWorld tw;
    LogCapture log;
    TimescaleManager::EnterSlowMotion(0.0f, 0.25f, 1.0f);
    TimescaleManager::EnterSlowMotion(-0.5f, 0.25f, 1.0f);
    TimescaleManager::FrameFreeze(0);
    TimescaleManager::FrameFreeze(-4);
    // One warning for each of the four calls: zero and negative are refused for both functions.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    // Half a second of frames, so that a ramp or freeze started in spite of the warning would
    // show.
    tw.Step(30, Frame);
    EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), 0.02f);
}

TEST(TimescaleManager, EasingToZeroEndsAndLetsLaterWritesStand) {
    Testing::TestWorld tw;
    TimescaleManager::ChangeTimescale(0.0f, 0.5f);
    // The ramp takes 30 frames; two more make sure it has ended before the scale is written by
    // hand.
    tw.Step(32, Frame);
    EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 0.0f);
    EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), 0.0f);
    TimescaleManager::SetTimescale(1.0f);
    tw.Step(10, Frame);
    EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 1.0f) << "no ramp left running towards 0";
}

TEST(TimescaleManager, ChangeTimescaleRampsOnRealTimeAndANewChangeReplacesTheLast) {
    struct Case {
        const char* Name;
        float Start, Target, Seconds;
    };
    // From a stopped game (a game-time ramp would never move), and towards a slower scale (a
    // game-time ramp would slow itself and end late): both end after their real seconds.
    for (const Case& c : {Case{"from stopped", 0.0f, 1.0f, 0.5f}, Case{"to slower", 1.0f, 0.25f, 0.5f},
                          Case{"to faster", 1.0f, 2.0f, 0.5f}}) {
        Testing::TestWorld tw;
        TimescaleManager::SetTimescale(c.Start);
        TimescaleManager::ChangeTimescale(c.Target, c.Seconds);
        tw.Step(1, Frame);
        EXPECT_NE(tw.World().GetTime().TimeScale(), c.Start) << c.Name << ": the ramp moves at once";
        // lround gives 30 frames for 0.5 s, so together with the step above this stops at frame
        // 29, just short of the end. The two steps below reach frame 31.
        tw.Step(static_cast<int>(std::lround(c.Seconds / Frame)) - 2, Frame);
        EXPECT_NE(tw.World().GetTime().TimeScale(), c.Target) << c.Name << ": not there before its time";
        tw.Step(2, Frame);
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), c.Target) << c.Name;
        EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), c.Target * 0.02f) << c.Name;
        TimescaleManager::SetTimescale(1.0f);
        tw.Step(10, Frame);
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 1.0f) << c.Name << ": no ramp left to pull it back";
    }
    Testing::TestWorld tw;
    TimescaleManager::ChangeTimescale(2.0f, 1.0f);
    tw.Step(10, Frame);
    TimescaleManager::ChangeTimescale(0.5f, 0.2f);
    // The first ramp had 50 frames left when it was replaced, so 90 frames would show it still
    // pulling towards 2.
    tw.Step(90, Frame);
    EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), 0.5f) << "the first ramp was stopped";
}

// A pause (focus lost, pause button) and the time effects: the pause holds game time at 0 while it
// lasts whatever the effects do, and resuming gives the scale the effects would have left.
TEST(TimescaleManager, APauseWinsWhileItLastsAndResumingGivesTheScaleWithoutIt) {
    struct Case {
        const char* Name;
        // Gets both the world and the pause, so each case decides which comes first and how many
        // frames lie between them.
        std::function<void(Testing::TestWorld&, Brindle::Scripts::Utilities::FocusPause&)> Run;
        float AfterResume;
    };
    using Brindle::Scripts::Utilities::FocusPause;
    const Case cases[] = {
        {"a freeze that ends during the pause",
         [](Testing::TestWorld& tw, FocusPause& pause) {
             TimescaleManager::FrameFreeze(20);
             // Two of the 20 frozen frames pass, so the rest of the freeze runs out within the 90
             // paused frames below.
             tw.Step(2, Frame);
             pause.Pause();
         },
         1.0f},
        {"a freeze started during the pause",
         [](Testing::TestWorld&, FocusPause& pause) {
             pause.Pause();
             // The scale is already 0 here. The freeze must not take that as the scale to return
             // to, so 1 is expected after resuming.
             TimescaleManager::FrameFreeze(20);
         },
         1.0f},
        {"a scale set during the pause",
         [](Testing::TestWorld&, FocusPause& pause) {
             pause.Pause();
             TimescaleManager::SetTimescale(0.5f);
         },
         0.5f},
        {"a change that ramps during the pause",
         [](Testing::TestWorld&, FocusPause& pause) {
             pause.Pause();
             TimescaleManager::ChangeTimescale(2.0f, 0.25f);
         },
         2.0f},
        {"slow motion running when the pause came",
         [](Testing::TestWorld& tw, FocusPause& pause) {
             TimescaleManager::EnterSlowMotion(0.5f, 0.1f, 0.2f);
             // Three frames are half of the 0.1 s transition, so the pause arrives in the middle
             // of the ease-in.
             tw.Step(3, Frame);
             pause.Pause();
         },
         1.0f},
    };
    for (const Case& c : cases) {
        Testing::TestWorld tw;
        auto& pause = tw.Create("Managers").AddComponent<FocusPause>();
        tw.Step(1, Frame);
        c.Run(tw, pause);
        float game = 0.0f;
        // Ten seconds long, so it cannot finish in the 120 frames after resuming; it is there only
        // to show whether game time moves.
        Tweens::To(game, 1.0f, 10.0f).SetEase(Ease::Linear);
        for (int i = 0; i < 90; ++i) {
            tw.Step(1, Frame);
            // Compared exactly and in every frame, so an effect that lifts the scale for even one
            // frame is caught.
            ASSERT_EQ(tw.World().GetTime().TimeScale(), 0.0f) << c.Name << ", paused frame " << i;
        }
        EXPECT_EQ(game, 0.0f) << c.Name << ": game time stood still";
        pause.Resume();
        // Two seconds, enough for the slow motion case to finish its ramp, hold and return before
        // the final scale is read.
        tw.Step(120, Frame);
        EXPECT_FLOAT_EQ(tw.World().GetTime().TimeScale(), c.AfterResume) << c.Name;
        EXPECT_FLOAT_EQ(tw.World().GetTime().FixedDeltaTime(), c.AfterResume * 0.02f) << c.Name;
        EXPECT_GT(game, 0.0f) << c.Name << ": game time runs again";
    }
}

}  // namespace
