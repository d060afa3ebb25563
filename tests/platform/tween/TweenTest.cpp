// Timing, loops, options, callbacks, control and lifetime of single tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace Engine;
using TweenTesting::TweenFixture;

namespace {

// Collapses neighbouring repeats, so that tests can compare the order of callbacks without knowing
// how many frames an update ran for. "update, update, step, update" becomes "update, step,
// update"; repeats that are not adjacent stay.
std::vector<std::string> Squeeze(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        if (out.empty() || out.back() != c) out.push_back(c);
    }
    return out;
}

// A counter that lives inside a component. A callback that ran after its owner was destroyed would
// write into freed memory, which the sanitizers can report.
struct Probe : Component {
    int Calls = 0;
};

}  // namespace

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, FloatRunsFromItsValueAtStartToTheEnd) {
    float v = 2.0f;
    Tween t = Tweens::To(v, 10.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(v, 2.0f);  // nothing moves before the first update
    // A quarter of the way from 2 to 10 is 2 + 8 * 0.25 = 4.
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 4.0f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_FALSE(t.IsActive());
    // Time beyond the end must neither overshoot nor write again.
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(TweenBasics, DefaultEaseIsOutQuadAndCanBeChanged) {
    float a = 0.0f, b = 0.0f;
    Tweens::To(a, 1.0f, 1.0f);
    // The default is shared by the whole process, so it is put back two lines below; otherwise
    // later tests would run with the wrong curve.
    Eases::SetDefault(Ease::Linear);
    Tweens::To(b, 1.0f, 1.0f);
    Eases::SetDefault(Ease::OutQuad);
    Run(0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75. Both tweens run after the default was
    // restored, so the differing results show that each keeps the curve in force when it was made.
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenBasics, DelayWaitsAndTheStartIsReadAfterIt) {
    float v = 0.0f;
    Tweens::To(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 6.0f;  // written during the delay: the tween starts from here
    // The first quarter second uses up the rest of the delay, the other half second is half the
    // duration: 6 + (10 - 6) * 0.5 = 8. A start read at creation would give 5.
    Run(0.25f + 0.5f);
    EXPECT_FLOAT_EQ(v, 8.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 10.0f);
}

TEST_F(TweenBasics, RelativeEndIsAnOffsetFromTheStart) {
    float v = 3.0f;
    // Relative turns the 2 into an offset: 3 + 2 = 5, where an absolute end would give 2.
    Tweens::To(v, 2.0f, 0.5f).SetRelative();
    Run(1.0f);
    EXPECT_FLOAT_EQ(v, 5.0f);
}

TEST_F(TweenBasics, SpeedFactorScalesTheTweensOwnClock) {
    float v = 0.0f;
    Tween t = Tweens::To(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetSpeed(2.0f);
    // 0.25 s at speed 2 is 0.5 s of the tween's own time, so the whole 1 s tween is over after
    // half a second.
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

// Plain endless float tweens side by side, some at speed 1 with no delay and some not, one speed
// changed half-way: each must follow its own clock (position += step * speed, the delay off the
// front, wrapped into its loop) through the curve, whichever update path its neighbours take.
TEST_F(TweenBasics, EndlessFloatTweensFollowTheirOwnSpeedAndDelay) {
    // One tween's settings. The test computes the expected value from these alone and never asks
    // the tween for its position.
    struct Case {
        Ease ease;
        float speed, delay, duration;
        float laterSpeed;  // set after the first half; negative: unchanged
    };
    // Neighbours share a curve in places but differ in speed or delay, so tweens with different
    // clocks stand next to each other on the same curve.
    const Case cases[] = {
        {Ease::Linear, 1.0f, 0.0f, 0.7f, -1.0f},    {Ease::OutBack, 0.5f, 0.0f, 0.9f, -1.0f},
        {Ease::Linear, 1.0f, 0.3f, 0.6f, -1.0f},    {Ease::InOutSine, 1.0f, 0.0f, 1.1f, 2.0f},
        {Ease::InOutSine, 0.5f, 0.0f, 0.8f, 1.0f},  {Ease::OutBounce, 1.0f, 0.0f, 0.5f, 0.0f},
        {Ease::OutBounce, 2.0f, 0.2f, 0.75f, 1.0f}, {Ease::InExpo, 1.0f, 0.0f, 1.3f, -1.0f},
    };
    // The table is repeated four times, which makes 32 tweens running together.
    constexpr int Count = 4 * static_cast<int>(std::size(cases));
    // Not exact in binary, unlike the fixture's frame, so loop ends fall inside frames and the
    // remainder has to be carried into the next loop.
    constexpr float Dt = 0.016f;
    constexpr int Frames = 120;
    // Sized once up front: the tweens write to the elements by reference, and a vector that grew
    // would leave them pointing at freed storage.
    std::vector<float> values(Count, 0.0f);
    std::vector<Tween> tweens;
    // Doubles keep rounding from piling up in the reference over 120 frames, so the tolerance is
    // left for the tweens.
    std::vector<double> clocks(Count, 0.0);  // each tween's own time, delay included
    for (int i = 0; i < Count; ++i) {
        const Case& c = cases[static_cast<size_t>(i) % std::size(cases)];
        tweens.push_back(Tweens::To(values[static_cast<size_t>(i)], 10.0f, c.duration)
                             .SetEase(c.ease)
                             .SetLoops(-1)
                             .SetSpeed(c.speed)
                             .SetDelay(c.delay));
    }
    for (int frame = 1; frame <= Frames; ++frame) {
        // Changed before the step, so this frame already runs at the new speed. The reference
        // clock below switches at the same frame; moving one without the other would shift it by a
        // step. A later speed of 0 must hold the value still.
        if (frame == Frames / 2) {
            for (int i = 0; i < Count; ++i) {
                const Case& c = cases[static_cast<size_t>(i) % std::size(cases)];
                if (c.laterSpeed >= 0.0f) tweens[static_cast<size_t>(i)].SetSpeed(c.laterSpeed);
            }
        }
        tw.Step(1, Dt);
        for (int i = 0; i < Count; ++i) {
            const Case& c = cases[static_cast<size_t>(i) % std::size(cases)];
            const float speed = frame >= Frames / 2 && c.laterSpeed >= 0.0f ? c.laterSpeed : c.speed;
            clocks[static_cast<size_t>(i)] += static_cast<double>(Dt * speed);
            // The delay comes off the scaled clock, so speed shortens it too: 0.2 s of delay at
            // speed 2 is over after 0.1 s of game time.
            const double local = clocks[static_cast<size_t>(i)] - c.delay;
            if (local < 0.0) continue;  // still waiting: the value is the start
            // Wraps the time into the current loop. With a 0.7 s duration and 1.6 s on the clock,
            // 0.2 s are left, and the linear curve gives 10 * 0.2 / 0.7, about 2.86.
            const double inLoop = std::fmod(local, static_cast<double>(c.duration));
            const float expected = 10.0f * Eases::Evaluate(c.ease, static_cast<float>(inLoop) / c.duration);
            ASSERT_NEAR(values[static_cast<size_t>(i)], expected, 1e-3f)
                << "tween " << i << " (" << Eases::Name(c.ease) << ", speed " << speed << ", delay " << c.delay
                << ") at frame " << frame;
        }
    }
}

// A loop setting, the moment to look at it, and what must be seen then, including whether the
// tween is still alive.
struct LoopCase {
    int loops;
    LoopType type;
    float at;  // seconds after start (loops of 1 s from 0 to 10, linear)
    float expected;
    bool active;
};

TEST_F(TweenBasics, LoopsRestartYoyoAndIncrement) {
    // At 1.5 s the second incremental loop has added half of its 10 to the first: 15. Endless yoyo
    // at 7.25 s is in its eighth loop, which runs backward, so it reads 7.5. With three yoyo loops
    // the last one runs forward and ends at 10, with two it ends at 0.
    const LoopCase cases[] = {
        {2, LoopType::Restart, 1.5f, 5.0f, true},       {2, LoopType::Restart, 3.0f, 10.0f, false},
        {2, LoopType::Yoyo, 1.25f, 7.5f, true},         {2, LoopType::Yoyo, 3.0f, 0.0f, false},
        {3, LoopType::Yoyo, 4.0f, 10.0f, false},        {3, LoopType::Incremental, 1.5f, 15.0f, true},
        {3, LoopType::Incremental, 4.0f, 30.0f, false}, {-1, LoopType::Restart, 7.25f, 2.5f, true},
        {-1, LoopType::Yoyo, 7.25f, 7.5f, true},
    };
    for (const auto& c : cases) {
        float v = 0.0f;
        Tween t = Tweens::To(v, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(v, c.expected, 1e-4f) << c.loops << " loops, type " << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(t.IsActive(), c.active) << c.loops << " loops at " << c.at;
        // The value is local to this pass of the loop. An endless tween left running would write
        // to it after it is gone, during the next case.
        t.Kill();
    }
}

TEST_F(TweenBasics, CallbacksComeInOrder) {
    float v = 0.0f;
    Tweens::To(v, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart(Record("start"))
        .OnUpdate(Record("update"))
        .OnStepComplete(Record("step"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    Run(2.0f);
    // The first loop ends with "step" alone, the last one with "step", then "complete", then
    // "kill". How often "update" repeats depends on the frames, so it is squeezed first.
    const std::vector<std::string> expected = {"start", "update", "step", "update", "step", "complete", "kill"};
    EXPECT_EQ(Squeeze(calls), expected);
}

TEST_F(TweenBasics, StartWaitsForTheDelayAndFiresOnce) {
    float v = 0.0f;
    Tweens::To(v, 1.0f, 0.25f).SetDelay(0.5f).SetLoops(3).OnStart(Record("start"));
    Run(0.25f);
    EXPECT_TRUE(calls.empty());
    // Reaches 1.75 s, past the delay and all three loops (1.25 s), so a start fired once per loop
    // would be recorded three times.
    Run(1.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
}

TEST_F(TweenBasics, KillStopsWhereItStandsOrCompletes) {
    float a = 0.0f, b = 0.0f;
    Tween ta =
        Tweens::To(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("a complete")).OnKill(Record("a kill"));
    Tween tb =
        Tweens::To(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("b complete")).OnKill(Record("b kill"));
    Run(0.25f);
    ta.Kill();
    // With true the tween first jumps to its end and reports completion, and only then the kill.
    // Without it the value stays where it stood and no completion is reported.
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    Run(1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    ta.Kill(true);  // a dead handle does nothing
    EXPECT_FLOAT_EQ(a, 0.25f);
}

TEST_F(TweenBasics, CompleteJumpsToTheEndAndEndlessLoopsFinishTheirLoop) {
    float a = 0.0f, b = 0.0f;
    Tween ta = Tweens::To(a, 4.0f, 1.0f).OnComplete(Record("a"));
    Tween tb = Tweens::To(b, 4.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete(Record("b"));
    // The first tween lasts 1 s and has already ended by itself here. Its Complete below meets a
    // finished handle, which is why "a" is recorded once and not twice.
    Run(1.25f);  // b is in its second (backward) loop
    ta.Complete();
    tb.Complete();
    EXPECT_FLOAT_EQ(a, 4.0f);
    // Completing an endless tween ends the loop it is in. The second yoyo loop runs from 4 back to
    // 0, so 0 is the end.
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenBasics, PauseHoldsAndPlayResumes) {
    float v = 0.0f;
    Tween t = Tweens::To(v, 1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // A paused second adds nothing to the tween's time: the later half second continues from 0.25
    // to 0.75.
    Run(1.0f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenBasics, StaleHandlesDoNothingToTheSlotsNextTween) {
    float a = 0.0f, b = 0.0f;
    Tween old = Tweens::To(a, 1.0f, 0.25f);
    // Twice the duration, so the first tween is finished and its slot is free for the next one.
    Run(0.5f);
    Tween fresh = Tweens::To(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    // The test means nothing unless both handles name the same slot. With the index equal,
    // something else must mark the old handle as stale.
    ASSERT_EQ(fresh.Index(), old.Index());  // the slot was recycled
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    old.Pause();
    // If these reached the slot's new tween, it would wait five seconds at speed 0 and the value
    // below would stay 0.
    old.SetDelay(5.0f).SetSpeed(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenBasics, EmptyHandleIsHarmless) {
    Tween none;
    // Setters on an empty handle must still return something to chain on, so callers need not
    // check before setting options.
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete(Record("never")).Kill(true);
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenBasics, KillByTargetTakesEveryTweenOfThatTargetOnly) {
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    Tweens::Move(a, {1, 0, 0}, 1.0f).OnKill(Record("a move"));
    Tweens::Scale(a, 2.0f, 1.0f).OnKill(Record("a scale"));
    Tween tb = Tweens::Move(b, {1, 0, 0}, 1.0f);
    Run(0.25f);
    // Taken just before the kill, to show that the target stays where it stood and is neither
    // completed nor put back.
    const Vector3 held = a.Position();
    // The count covers both tweens of this transform, the move and the scale. The second call at
    // the end finds none left and returns 0.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
    Run(0.5f);
    EXPECT_EQ(a.Position(), held);
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"a move", "a scale"}));
    EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenBasics, KillByTargetCanComplete) {
    Transform& a = MakeTransform();
    Tweens::LocalMove(a, {0, 3, 0}, 1.0f).OnComplete(Record("complete"));
    Run(0.25f);
    EXPECT_EQ(Tweens::Kill(a, true), 1);
    EXPECT_EQ(a.LocalPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
}

TEST_F(TweenBasics, CallbacksMayKillOthersAndStartNewTweens) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    Tween tb;
    Tween tc;
    Tweens::To(a, 1.0f, 1.0f).OnUpdate([&] {
        // True only on the first update: afterwards the handle is dead, so a single replacement is
        // made.
        if (tb.IsActive()) {
            tb.Kill();  // b sits later in the update order: it must not move again
            tc = Tweens::To(c, 1.0f, 0.5f).SetEase(Ease::Linear);
        }
    });
    // Assigned after the first tween was given a callback that refers to it. That works because
    // callbacks do not run before the first step.
    tb = Tweens::To(b, 1.0f, 1.0f);
    // A callback that makes more tweens than a pool chunk holds: storage must not move under the update.
    Tweens::DelayedCall(0.0f, [&] {
        for (int i = 0; i < 3000; ++i) Tweens::To(d, 1.0f, 1.0f);
    });
    Run(Frame);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);  // made during the update: starts with the next one
    // The new tween gets these 0.25 s only, half of its 0.5 s duration. Had it also moved in the
    // frame that made it, the value would be past 0.5.
    Run(0.25f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenBasics, CallbackMayKillItsOwnTween) {
    float v = 0.0f;
    // Declared apart from its assignment so that the callback can capture it by reference; by the
    // first update it holds the handle.
    Tween t;
    int updates = 0;
    t = Tweens::To(v, 1.0f, 1.0f)
            .OnUpdate([&] {
                ++updates;
                // The tween dies while its own callback is running. The rest of that update must
                // notice: no further update and no completion, just the one kill callback.
                t.Kill();
            })
            .OnComplete(Record("complete"))
            .OnKill(Record("kill"));
    Run(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
}

TEST_F(TweenBasics, DelayedCallsFireOnceOnTheirClock) {
    int game = 0, real = 0;
    Tweens::DelayedCall(0.5f, [&] { ++game; });
    Tweens::DelayedCall(
        0.5f, [&] { ++real; }, true);
    Run(0.25f);
    EXPECT_EQ(game + real, 0);
    Run(0.5f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    Run(1.0f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenBasics, BadValuesAreRefusedWithAMessage) {
    LogCapture log;
    float v = 1.0f;
    // Refused when it is made, so the tween never runs. Otherwise the value would turn into NaN on
    // the first update.
    Tween nan = Tweens::To(v, std::nanf(""), 1.0f);
    EXPECT_FALSE(nan.IsActive());
    EXPECT_TRUE(log.Contains("not finite"));
    Tween negative = Tweens::To(v, 5.0f, -1.0f);  // a negative duration acts as 0: done at once
    EXPECT_TRUE(log.Contains("duration"));
    Run(Frame);
    EXPECT_FLOAT_EQ(v, 5.0f);
    EXPECT_FALSE(negative.IsActive());
    // Here the tween itself is valid and only the options are bad, so each setter reports and
    // leaves its option as it was, and the tween goes on.
    Tweens::To(v, 6.0f, 1.0f).SetSpeed(-2.0f).SetDelay(std::nanf(""));
    EXPECT_TRUE(log.Contains("speed"));
    EXPECT_TRUE(log.Contains("delay"));
    Run(0.5f);
    EXPECT_GT(v, 5.0f);  // still running at speed 1 with no delay
}

// ---- clocks ----

using TweenClocks = TweenFixture;

TEST_F(TweenClocks, TimeScaleZeroStopsGameTimeButNotRealTime) {
    float game = 0.0f, real = 0.0f;
    int gameCalls = 0, realCalls = 0;
    Tweens::To(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
    Tweens::DelayedCall(0.5f, [&] { ++gameCalls; });
    Tweens::DelayedCall(
        0.5f, [&] { ++realCalls; }, true);
    // Set before the first step, so no game time passes at all and the values can be compared with
    // 0 exactly.
    tw.World().GetTime().SetTimeScale(0.0f);
    Run(0.75f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    tw.World().GetTime().SetTimeScale(1.0f);
    // The game call is due at 0.5 s and must fire on the last of these frames. The 1/64 s steps
    // add up exactly, so it does not slip into the next one.
    Run(0.5f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_EQ(gameCalls, 1);
}

TEST_F(TweenClocks, SlowMotionStretchesGameTimeOnly) {
    float game = 0.0f, real = 0.0f, compensated = 0.0f;
    tw.World().GetTime().SetTimeScale(0.2f);
    Tween g = Tweens::To(game, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween r = Tweens::To(real, 1.0f, 1.0f).SetEase(Ease::Linear).SetClock(TweenClock::Real);
    // A speed factor of 1 / scale on a game-time tween gives real-time speed while the scale holds.
    Tweens::To(compensated, 1.0f, 1.0f).SetEase(Ease::Linear).SetSpeed(1.0f / 0.2f);
    Run(0.5f);
    // Half a real second at scale 0.2 is 0.1 s of game time. The compensated tween multiplies that
    // by 5 and is back at 0.5.
    EXPECT_NEAR(game, 0.1f, 1e-5f);
    EXPECT_NEAR(real, 0.5f, 1e-5f);
    EXPECT_NEAR(compensated, 0.5f, 1e-4f);
    Run(0.5f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_TRUE(g.IsActive());
    // Five real seconds in total at scale 0.2 make up the one second of game time that this tween
    // needs.
    Run(4.0f);
    EXPECT_FLOAT_EQ(game, 1.0f);
    EXPECT_FALSE(g.IsActive());
}

// ---- lifetime ----

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, DestroyedTargetStopsSilently) {
    SceneObject& object = tw.Create("unit");
    Transform& t = object.GetTransform();
    Tween move = Tweens::Move(t, {5, 0, 0}, 1.0f)
                     .OnUpdate(Record("update"))
                     .OnComplete(Record("complete"))
                     .OnKill(Record("kill"));
    Run(0.25f);
    tw.World().Destroy(object);
    tw.Step(1, Frame);  // destruction is deferred to the end of this frame; the tween still ran in it
    // Updates up to and including the last frame of the object are allowed. Clearing them leaves
    // only what comes after the destruction.
    calls.clear();
    Run(1.0f);  // under the sanitizers, touching the freed transform would be caught here
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(move.IsActive());
    // Even a kill that asks for completion must not run the stored callbacks once the target is
    // gone.
    move.Kill(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TweenLifetime, DestroyedOwnerStopsValueTweensAndDelayedCalls) {
    SceneObject& object = tw.Create("owner");
    auto& probe = object.AddComponent<Probe>();
    float v = 0.0f;
    // Three ways to tie a tween to an owner: SetOwner on a value tween, the owner argument of To,
    // and SetOwner on a delayed call. The two callbacks use the component directly, so they depend
    // on that tie.
    Tween value = Tweens::Value(0.0f, 1.0f, 1.0f, [&probe](float) { ++probe.Calls; }).SetOwner(probe);
    Tween plain = Tweens::To(v, 1.0f, 1.0f, &probe);
    Tween call = Tweens::DelayedCall(0.5f, [&probe] { ++probe.Calls; }).SetOwner(probe);
    Run(0.25f);
    EXPECT_GT(probe.Calls, 0);
    tw.World().Destroy(object);
    tw.Step(1, Frame);
    // Read after the frame in which the object goes. The float itself lives on, so a change after
    // this would mean the tween ignored its owner.
    const float held = v;
    Run(1.0f);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(call.IsActive());
    EXPECT_FLOAT_EQ(v, held);
}

TEST_F(TweenLifetime, TweensOutliveNothingWhenTheWorldGoes) {
    // Both outlive the block, so the handle and the value can still be read after the world and
    // its manager are gone.
    Tween kept;
    float v = 0.0f;
    {
        Testing::TestWorld other;
        kept = TweenManager::Of(other.World()).To(v, 1.0f, 1.0f);
        other.Step(4);
        EXPECT_TRUE(kept.IsActive());
    }
    // The manager died with its world: the handle reads empty and calls on it do nothing.
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);
    // Four steps do not reach the end, and a Kill(true) on the empty handle must not jump there
    // either.
    EXPECT_LT(v, 1.0f);
}

TEST_F(TweenLifetime, PoolIsReusedAfterTweensFinish) {
    TweenManager& m = Manager();
    float v = 0.0f;
    for (int i = 0; i < 1500; ++i) Tweens::To(v, 1.0f, 0.1f);
    // Taken while all 1500 tweens are alive, so it is the room the pool needs for a batch of this
    // size.
    const size_t capacity = m.Capacity();
    Run(0.25f);
    EXPECT_EQ(m.ActiveCount(), 0u);
    // An equal batch must fit into the freed slots. If finished tweens kept theirs, the pool would
    // have to grow for it.
    for (int i = 0; i < 1500; ++i) Tweens::To(v, 1.0f, 0.1f);
    EXPECT_EQ(m.Capacity(), capacity);
}

// Plain float tweens take an inline update per curve; each curve must give what the curve
// evaluator gives, on the first loop and after wrapping, and a curve's own parameters must count.
TEST_F(TweenBasics, EveryCurveOnThePlainFloatPathMatchesTheEvaluator) {
    // One value per curve, sized before any tween refers to an element.
    std::vector<float> values(EaseCount, 0.0f);
    for (int e = static_cast<int>(Ease::Linear); e < EaseCount; ++e) {
        Tweens::To(values[static_cast<size_t>(e)], 100.0f, 0.75f).SetEase(static_cast<Ease>(e)).SetLoops(-1);
    }
    float custom = 0.0f;
    // A curve with its own overshoot of 3. Ignoring the parameter would give the default OutBack
    // value, which the check below tells apart.
    Tweens::To(custom, 100.0f, 1.0f).SetEase(Ease::OutBack, 3.0f);
    Run(0.25f);
    for (int e = static_cast<int>(Ease::Linear); e < EaseCount; ++e) {
        const float expected = 100.0f * Eases::Evaluate(static_cast<Ease>(e), 0.25f / 0.75f);
        EXPECT_NEAR(values[static_cast<size_t>(e)], expected, 1e-3f) << Eases::Name(static_cast<Ease>(e));
    }
    EXPECT_NEAR(custom, 100.0f * Eases::Evaluate(Ease::OutBack, 0.25f, 3.0f), 1e-3f);
    // 1 s is 0.75 + 0.25, so every curve stands at the same third as before and the expected
    // values repeat. The wider tolerance leaves room for rounding in the wrap.
    Run(0.75f);  // one second: a third into the second loop
    for (int e = static_cast<int>(Ease::Linear); e < EaseCount; ++e) {
        const float expected = 100.0f * Eases::Evaluate(static_cast<Ease>(e), 0.25f / 0.75f);
        EXPECT_NEAR(values[static_cast<size_t>(e)], expected, 1e-2f) << Eases::Name(static_cast<Ease>(e));
    }
}
