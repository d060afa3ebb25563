// Timed routines: waits on game time, real time, frames; stopping with their owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/World.h"
#include "support/AssertRecorder.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct Runner : Component {
    std::vector<std::string> Log;
    Routine WaitGame(float s) {
        Log.push_back("begin");
        co_await WaitGameSeconds{s};
        Log.push_back("after-game");
    }
    Routine WaitReal(float s) {
        co_await WaitRealSeconds{s};
        Log.push_back("after-real");
    }
    Routine Child() {
        Log.push_back("child-begin");
        co_await NextFrame{};
        Log.push_back("child-end");
    }
    Routine Parent() {
        Log.push_back("parent-begin");
        co_await Child();
        Log.push_back("parent-end");
    }
    Routine StopsItself() {
        Log.push_back("self-1");
        co_await NextFrame{};
        StopAllRoutines();
        Log.push_back("self-2");  // the body finishes this resume, then is gone
        co_await NextFrame{};
        Log.push_back("self-never");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Log.push_back("tick");
        }
    }
};

}  // namespace

TEST(Routine, GameTimeWaitFollowsTimeScaleRealTimeDoesNot) {
    Testing::TestWorld tw;
    auto& r = tw.Create("r").AddComponent<Runner>();
    tw.World().GetTime().SetTimeScale(0.5f);
    r.StartRoutine(r.WaitGame(1.0f));
    r.StartRoutine(r.WaitReal(1.0f));
    EXPECT_EQ(r.Log, (std::vector<std::string>{"begin"}));
    tw.Step(11, 0.1f);  // 1.1 s real, 0.55 s game
    EXPECT_EQ(r.Log, (std::vector<std::string>{"begin", "after-real"}));
    tw.Step(10, 0.1f);  // 1.05 s game
    EXPECT_EQ(r.Log, (std::vector<std::string>{"begin", "after-real", "after-game"}));
}

TEST(Routine, StoppedTimeHoldsGameWaitsOnly) {
    Testing::TestWorld tw;
    auto& r = tw.Create("r").AddComponent<Runner>();
    tw.World().GetTime().SetTimeScale(0.0f);
    r.StartRoutine(r.WaitGame(0.1f));
    r.StartRoutine(r.WaitReal(0.1f));
    tw.Step(20, 0.1f);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"begin", "after-real"}));
}

TEST(Routine, NestedRoutineRunsToItsEndFirst) {
    Testing::TestWorld tw;
    auto& r = tw.Create("r").AddComponent<Runner>();
    r.StartRoutine(r.Parent());
    EXPECT_EQ(r.Log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    tw.Step();  // started in "frame 0": the next frame resumes it
    EXPECT_EQ(r.Log, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST(Routine, StopsWithDeactivationDestructionOrFromInside) {
    Testing::TestWorld tw;
    auto& a = tw.Create("a");
    auto& ra = a.AddComponent<Runner>();
    ra.StartRoutine(ra.Forever());
    tw.Step(2);
    EXPECT_EQ(ra.Log.size(), 2u);
    a.SetActive(false);
    a.SetActive(true);
    tw.Step(2);
    EXPECT_EQ(ra.Log.size(), 2u) << "deactivation stops routines for good";

    auto& b = tw.Create("b");
    auto& rb = b.AddComponent<Runner>();
    rb.StartRoutine(rb.Forever());
    tw.World().Destroy(b);
    tw.Step(3);
    EXPECT_EQ(tw.World().Routines().Count(), 0u);

    auto& rc = tw.Create("c").AddComponent<Runner>();
    rc.StartRoutine(rc.StopsItself());
    tw.Step(3);
    EXPECT_EQ(rc.Log, (std::vector<std::string>{"self-1", "self-2"}));
}

TEST(Routine, StopByHandleAndDisabledComponentKeepsRunning) {
    Testing::TestWorld tw;
    auto& r = tw.Create("r").AddComponent<Runner>();
    RoutineHandle h = r.StartRoutine(r.Forever());
    ASSERT_TRUE(h);
    r.SetEnabled(false);  // like the engine: a disabled component's routines go on
    tw.Step();
    EXPECT_EQ(r.Log.size(), 1u);
    r.StopRoutine(h);
    tw.Step();
    EXPECT_EQ(r.Log.size(), 1u);
}

TEST(Routine, ThrowingRoutineIsLoggedAndEnds) {
    struct Bad : Component {
        Routine Run() {
            co_await NextFrame{};
            throw std::runtime_error("routine boom");
        }
    };
    Testing::TestWorld tw;
    LogCapture log;
    Testing::AssertRecorder asserts;  // a routine that throws is a bug: debug builds assert
    auto& b = tw.Create("b").AddComponent<Bad>();
    b.StartRoutine(b.Run());
    tw.Step(2);
    EXPECT_TRUE(log.Contains("routine boom"));
    EXPECT_EQ(asserts.Failures().size(), Testing::AssertRecorder::Expected(1));
    EXPECT_EQ(tw.World().Routines().Count(), 0u);
}

// A wait of not-a-number seconds is logged and waits for nothing rather than leaving the routine
// asleep for good; a negative one (a deadline already past) ends at once without a word; an
// endless one (infinity) is a wait for ever.
TEST(Routine, WaitsOfNoRealLengthEndAtOnce) {
    Testing::TestWorld tw;
    LogCapture log;
    auto& r = tw.Create("r").AddComponent<Runner>();
    r.StartRoutine(r.WaitGame(std::nanf("")));
    r.StartRoutine(r.WaitReal(-1.0f));
    r.StartRoutine(r.WaitReal(std::numeric_limits<float>::quiet_NaN()));
    r.StartRoutine(r.WaitGame(std::numeric_limits<float>::infinity()));
    tw.Step(2);
    EXPECT_EQ(std::count(r.Log.begin(), r.Log.end(), "after-game"), 1);
    EXPECT_EQ(std::count(r.Log.begin(), r.Log.end(), "after-real"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(tw.World().Routines().Count(), 1u);  // the endless wait
}
