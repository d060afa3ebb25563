// Sequences: the timeline operations, loops of the whole sequence, callbacks inside, and two
// timelines the game plays (a coin icon flying to the money counter, a money text counting up).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"

using namespace Engine;
using TweenTesting::ExpectNear;
using TweenTesting::TweenFixture;

using SequenceTimeline = TweenFixture;

// Covers each way of placing an item: after the end, beside the last item, at a given time and in
// front of everything. The steps are binary fractions, so the times add up without rounding.
TEST_F(SequenceTimeline, AppendJoinInsertAndIntervalsPlaceItems) {
    float a = 0, b = 0, c = 0, d = 0;
    // The times noted beside the items are those before the last call, which moves them all by
    // 0.25. The checks below use the moved times, and the length is 1.25 + 0.25 = 1.5.
    Sequence s = Tweens::CreateSequence()
                     .Append(Tweens::To(a, 1.0f, 0.5f).SetEase(Ease::Linear))         // 0 .. 0.5
                     .Join(Tweens::To(b, 1.0f, 0.25f).SetEase(Ease::Linear))          // 0 .. 0.25
                     .AppendInterval(0.25f)                                           // 0.5 .. 0.75
                     .Append(Tweens::To(c, 1.0f, 0.5f).SetEase(Ease::Linear))         // 0.75 .. 1.25
                     .Insert(0.25f, Tweens::To(d, 1.0f, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
                     .PrependInterval(0.25f);                                         // everything 0.25 later
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Run(0.25f);
    // Exactly at the end of the prepended pause, where the first items are about to start.
    EXPECT_EQ(a + b + c + d, 0.0f);
    Run(0.125f);  // 0.375
    // a has run 0.125 of its 0.5 s and b 0.125 of its 0.25 s; d starts only at 0.5.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(d, 0.0f);
    Run(0.5f);  // 0.875
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // d runs from 0.5 to 1.0, so at 0.875 it is at 0.375 / 0.5 = 0.75, and c has not begun.
    EXPECT_FLOAT_EQ(d, 0.75f);
    EXPECT_EQ(c, 0.0f);
    Run(0.375f);  // 1.25
    EXPECT_FLOAT_EQ(c, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

// Items and callbacks share one order by time. InsertCallback goes to 0.125 although it is called
// after the Append that ends at 0.25.
TEST_F(SequenceTimeline, CallbacksFireAtTheirTimesAndItemsCompleteInOrder) {
    float a = 0, b = 0;
    Tweens::CreateSequence()
        .AppendCallback(Record("begin"))
        .Append(Tweens::To(a, 1.0f, 0.25f).OnComplete(Record("a")))
        .InsertCallback(0.125f, Record("mid a"))
        .Append(Tweens::To(b, 1.0f, 0.25f).OnComplete(Record("b")))
        .AppendCallback(Record("end"))
        .OnComplete(Record("sequence"));
    Run(0.125f);
    // The run ends exactly at 0.125, so a callback must fire in the frame that reaches its time,
    // not in the one after.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "mid a"}));
    Run(1.0f);
    // At 0.5 three things fall together: b completes, then the callback placed after it runs, and
    // the sequence's own OnComplete comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "mid a", "a", "b", "end", "sequence"}));
}

TEST_F(SequenceTimeline, ALongFrameStillCompletesEveryItem) {
    float a = 0, b = 0;
    Tweens::CreateSequence()
        .Append(Tweens::To(a, 1.0f, 0.1f).OnComplete(Record("a")))
        .Append(Tweens::To(b, 2.0f, 0.1f).OnComplete(Record("b")));
    // One frame of 0.3 s passes both items, which end at 0.1 and 0.2. The second starts and
    // finishes inside the frame, yet neither its end value nor its callback may be lost.
    tw.Step(1, 0.3f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SequenceTimeline, RestartLoopsReplayFromTheBeginning) {
    // A prop that slides out by an offset and back, forever, with a callback at the start of
    // every loop and at the end of the return leg.
    Transform& t = MakeTransform();
    t.SetLocalPosition({1, 0, 0});
    // One loop: pause until 0.25, out until 0.75, the return leg's delay until 1.0, back until
    // 1.5. A delay on an item counts towards the length of the sequence.
    Sequence s =
        Tweens::CreateSequence()
            .AppendCallback(Record("loop start"))
            .AppendInterval(0.25f)
            .Append(Tweens::LocalMove(t, {2, 0, 0}, 0.5f).SetRelative().SetEase(Ease::Linear))
            .Append(
                Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete(Record("back")))
            .SetLoops(-1);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Run(0.5f);
    // Half of the outward move: 1 + 2 * 0.5 = 2.
    ExpectNear(t.LocalPosition(), {2, 0, 0});
    Run(0.5f);  // 1.0: waiting at the far end
    ExpectNear(t.LocalPosition(), {3, 0, 0});
    Run(0.75f);  // 1.75: second loop, in its opening pause
    ExpectNear(t.LocalPosition(), {1, 0, 0});
    Run(0.25f);  // 2.0
    // Half a second into the second loop. The relative move starts from 1 again, so the offset
    // does not pile up from loop to loop.
    ExpectNear(t.LocalPosition(), {2, 0, 0});
    // "back" at 1.5 comes before the second "loop start", although both belong to the same moment.
    EXPECT_EQ(calls, (std::vector<std::string>{"loop start", "back", "loop start"}));
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTimeline, YoyoLoopsRunTheTimelineBack) {
    float a = 0, b = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Tweens::To(a, 1.0f, 0.5f).SetEase(Ease::Linear))
                     .Append(Tweens::To(b, 1.0f, 0.5f).SetEase(Ease::Linear))
                     .SetLoops(2, LoopType::Yoyo);
    // The timeline takes 1 s, so this is 0.25 s into the way back. The last item is undone first,
    // and a stays at its end until b is back at 0.
    Run(1.25f);  // back through b
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Run(0.5f);  // 1.75: b is back at its start, a half way back
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(0.5f);
    // Both passes end at 2.0, so the values finish where they began.
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

// Loops of an item and a sequence used as an item both add to the length: inner takes 2 * 0.25 =
// 0.5 and outer 0.5 + 0.5 = 1.
TEST_F(SequenceTimeline, NestedSequencesAndItemLoops) {
    float a = 0, b = 0;
    Sequence inner = Tweens::CreateSequence().Append(Tweens::To(a, 1.0f, 0.25f).SetEase(Ease::Linear).SetLoops(2));
    Sequence outer = Tweens::CreateSequence().Append(inner).Append(Tweens::To(b, 1.0f, 0.5f).SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Run(0.375f);
    // At 0.375 a is halfway through its second loop, having started again from 0.
    EXPECT_FLOAT_EQ(a, 0.5f);
    Run(0.375f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Run(0.5f);
    EXPECT_FALSE(outer.IsActive());
    // The nested sequence has no life of its own and is finished together with the outer one.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTimeline, KillingTheSequenceStopsItsItems) {
    float a = 0;
    // The handle is kept to see that killing the sequence also ends the item it owns.
    Tween item = Tweens::To(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("item"));
    Sequence s = Tweens::CreateSequence().Append(item).OnComplete(Record("sequence"));
    Run(0.25f);
    s.Kill();
    EXPECT_FALSE(item.IsActive());
    // Long enough for the item to have finished if it were still running; a stays at the 0.25 it
    // had when killed.
    Run(1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_TRUE(calls.empty());
}

// Losing the target of one item ends the whole sequence, including the float tween joined to it,
// whose own target still exists.
TEST_F(SequenceTimeline, DestroyedItemTargetStopsTheWholeSequenceSilently) {
    SceneObject& object = tw.Create("coin");
    Transform& t = object.GetTransform();
    float other = 0;
    Sequence s = Tweens::CreateSequence()
                     .Append(Tweens::Scale(t, 2.0f, 0.5f))
                     .Join(Tweens::To(other, 1.0f, 1.0f))
                     .AppendCallback(Record("callback"))
                     .OnComplete(Record("complete"))
                     .OnKill(Record("kill"));
    Run(0.125f);
    tw.World().Destroy(object);
    // Gives the world and the tweens a frame in which to meet the destroyed object.
    tw.Step(1, Frame);
    Run(1.0f);
    EXPECT_FALSE(s.IsActive());
    // By now the full 1 s has passed, so an undisturbed sequence would have recorded its callback
    // and completion. The empty list shows that these and the kill callback were all skipped.
    EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTimeline, ItemsCannotBeAddedOnceStartedOrTwice) {
    // These mistakes are logged and do not throw, so the log is what the test reads.
    LogCapture log;
    float a = 0, b = 0;
    Tween ta = Tweens::To(a, 1.0f, 0.5f);
    Sequence s = Tweens::CreateSequence().Append(ta);
    // A tween belongs to one sequence. The second Append is refused and ta stays in s, which still
    // has its length of 0.5 below.
    Sequence other = Tweens::CreateSequence().Append(ta);  // already in s
    EXPECT_TRUE(log.Contains("already"));
    // One frame is enough to start s, and from then on its timeline is fixed.
    Run(Frame);
    // Drops the earlier message, so the count below covers just the two late calls, one error
    // each.
    log.Clear();
    s.Append(Tweens::To(b, 1.0f, 0.5f));
    s.AppendCallback(Record("late"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // The refused tween has not lengthened the sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Run(1.0f);
    EXPECT_TRUE(calls.empty());
    (void)other;
}

// ---- the coin icon: pop, pause, fly to the money counter, shrink away ----

namespace {

// Builds the coin's timeline in one of two forms that share the opening pop and the final shrink.
struct CoinTimeline {
    // With a counter the length is 0.1 + 0.2 + moveTime + 0.1; without one it is 0.1 + 0.5 + 0.1,
    // and both counter and moveTime are ignored. done runs when the sequence completes, not when
    // it is killed or loses its coin.
    Sequence Play(Transform& coin, Vector3 counter, float moveTime, bool hasCounter, std::function<void()> done) {
        // Set at once and not by a tween, so the coin is already invisible before the first frame
        // and the pop grows from 0.
        coin.SetLocalScale(Vector3::Zero());
        Sequence s = Tweens::CreateSequence().Append(Tweens::Scale(coin, Vector3::One(), 0.1f).SetEase(Ease::OutBack));
        if (hasCounter) {
            // The pause after the pop is the delay of the move. The other branch has no move, so
            // there the shrink carries its own longer delay.
            s.Append(Tweens::Move(coin, counter, moveTime).SetEase(Ease::InOutSine).SetDelay(0.2f))
                .Append(Tweens::Scale(coin, Vector3::Zero(), 0.1f).SetEase(Ease::InBack));
        } else {
            s.Append(Tweens::Scale(coin, Vector3::Zero(), 0.1f).SetEase(Ease::InBack).SetDelay(0.5f));
        }
        s.OnComplete(std::move(done));
        return s;
    }
};

}  // namespace

using CoinIcon = TweenFixture;

TEST_F(CoinIcon, PopsFliesToTheCounterAndShrinks) {
    SceneObject& coinObject = tw.Create("coin");
    Transform& coin = coinObject.GetTransform();
    coin.SetPosition({10, 20, 0});
    const Vector3 counter{110, 220, 0};
    CoinTimeline timeline;
    Sequence s = timeline.Play(coin, counter, 1.0f, true, [&] { coinObject.SetActive(false); });
    // 0.1 pop + 0.2 pause + 1.0 flight + 0.1 shrink.
    EXPECT_FLOAT_EQ(s.Duration(), 1.4f);

    // Sample times (multiples of 1/64 s) and the expected scale and position there.
    struct Sample {
        float at;
        float scale;
        float move;  // fraction of the way to the counter
    };
    // Expected values come from the engine's own curves, so this test is about when each item
    // runs; the shapes are checked in the Ease tests.
    auto eval = [](Ease e, float t) { return Eases::Evaluate(e, t); };
    // The pop takes 0.1 s, so 0.0625 is 0.625 of it. The flight starts at 0.3, which puts 0.8 at
    // its half and 1.296875 at 0.996875. The shrink starts at 1.3: 0.059375 / 0.1 = 0.59375.
    const Sample samples[] = {
        {0.0625f, eval(Ease::OutBack, 0.625f), 0.0f},  // popping, overshooting towards 1.1
        {0.125f, 1.0f, 0.0f},                          // popped, pausing
        {0.28125f, 1.0f, 0.0f},                        // still in the 0.2 s pause
        {0.8f, 1.0f, eval(Ease::InOutSine, 0.5f)},     // half way
        {1.296875f, 1.0f, eval(Ease::InOutSine, 0.996875f)},
        {1.359375f, 1.0f - eval(Ease::InBack, 0.59375f), 1.0f},  // shrinking at the counter
    };
    float now = 0.0f;
    for (const auto& sample : samples) {
        // Whole 1/64 s frames, then one shorter frame for the rest.
        const float whole = std::floor((sample.at - now) / Frame);
        // From 0.28125 to 0.8 this makes 33 whole frames, and the rest is about 0.0031 s.
        tw.Step(static_cast<int>(whole), Frame);
        const float rest = sample.at - now - whole * Frame;
        // A leftover this small is float rounding and must not become a frame of its own.
        if (rest > 1e-6f) tw.Step(1, rest);
        now = sample.at;
        ExpectNear(coin.LocalScale(), Vector3::One() * sample.scale, 2e-4f);
        // The tolerance is wider than for the scale because the flight covers up to 200 units on
        // one axis.
        ExpectNear(coin.Position(), Vector3{10, 20, 0} + (counter - Vector3{10, 20, 0}) * sample.move, 2e-2f);
    }
    // The coin must stay active until done runs; an early completion would already have hidden it.
    EXPECT_TRUE(coinObject.ActiveSelf());
    Run(0.0625f);  // past 1.4 s
    EXPECT_FALSE(coinObject.ActiveSelf());
    ExpectNear(coin.LocalScale(), Vector3::Zero());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(CoinIcon, WithoutACounterItWaitsAndShrinksInPlace) {
    SceneObject& coinObject = tw.Create("coin");
    Transform& coin = coinObject.GetTransform();
    coin.SetPosition({5, 5, 0});
    bool done = false;
    CoinTimeline timeline;
    Sequence s = timeline.Play(coin, {}, 1.0f, false, [&] { done = true; });
    EXPECT_FLOAT_EQ(s.Duration(), 0.7f);
    Run(0.5f);
    // The pause lasts from 0.1 to 0.6, so at 0.5 the coin is at full size.
    ExpectNear(coin.LocalScale(), Vector3::One());
    Run(0.1875f);  // 0.6875: shrinking
    // The shrink has done 0.0875 of its 0.1 s. InBack at 0.875 is about 0.507, which leaves a
    // scale of about 0.493, just under the limit.
    EXPECT_LT(coin.LocalScale().x, 0.5f);
    EXPECT_FALSE(done);
    // Reaches 0.71875, past the end at 0.7.
    Run(0.03125f);
    EXPECT_TRUE(done);
    ExpectNear(coin.Position(), {5, 5, 0});
}

TEST_F(CoinIcon, FrozenTimeHoldsItAndSlowMotionStretchesIt) {
    Transform& coin = MakeTransform("coin");
    bool done = false;
    CoinTimeline timeline;
    timeline.Play(coin, {100, 0, 0}, 1.0f, true, [&] { done = true; });
    // With a time scale of 0 the frames go by without moving the timeline, so the coin keeps the
    // zero scale set by Play.
    tw.World().GetTime().SetTimeScale(0.0f);
    Run(3.0f);
    ExpectNear(coin.LocalScale(), Vector3::Zero());
    tw.World().GetTime().SetTimeScale(0.5f);
    Run(2.75f);  // 1.375 s of game time
    EXPECT_FALSE(done);
    // Adds 0.03125 s of game time at half speed: 1.375 becomes 1.40625, just past the end at 1.4.
    Run(0.0625f);
    EXPECT_TRUE(done);
}

// ---- the money text: swell at 0.5 s, count from 1.0 s to 2.1 s, settle at 2.1 s ----

using MoneyText = TweenFixture;

// The items are placed by absolute times with gaps between them, so each value also has to hold
// still while nothing acts on it.
TEST_F(MoneyText, TimelineSwellsCountsAndSettles) {
    Transform& text = MakeTransform("balance text");
    double shown = 100.0;
    const double balance = 650.0;
    int textUpdates = 0;
    // The count-up starts from the value shown when it begins (after its 1 s delay).
    Sequence s = Tweens::CreateSequence()
                     .Insert(0.5f, Tweens::Scale(text, 1.2f, 0.1f).SetEase(Ease::InOutQuad))
                     .Insert(1.0f, Tweens::To<double>([&] { return shown; },
                                                      [&](double v) {
                                                          shown = v;
                                                          // Counts calls of the setter, which shows writes
                                                          // that leave the value unchanged and that shown
                                                          // alone would not reveal.
                                                          ++textUpdates;
                                                      },
                                                      balance, 1.1f)
                                       .SetEase(Ease::Linear))
                     .Insert(2.1f, Tweens::Scale(text, 1.0f, 0.1f).SetEase(Ease::InBack));
    // Tenths are not exact in binary, so the length is compared with a tolerance.
    EXPECT_NEAR(s.Duration(), 2.2f, 1e-6f);

    struct Sample {
        float at;
        float scale;
        double shown;
    };
    // InBack is about -0.088 at the half, so the text first swells a little further, to about
    // 1.2175, before it settles.
    const float inBackHalf = Eases::Evaluate(Ease::InBack, 0.5f);
    // The count runs for 1.1 s from 1.0, so 1.55 is its half: 100 + 550 * 0.5 = 375. At 0.55 the
    // swell is at 1 + 0.2 * 0.5 = 1.1.
    const Sample samples[] = {
        {0.5f, 1.0f, 100.0},
        {0.55f, 1.1f, 100.0},  // InOutQuad at half way
        {0.6f, 1.2f, 100.0},
        {1.0f, 1.2f, 100.0},
        {1.55f, 1.2f, 100.0 + (balance - 100.0) * 0.5},
        {2.1f, 1.2f, balance},
        {2.15f, 1.2f - 0.2f * inBackHalf, balance},
        {2.2f, 1.0f, balance},
    };
    float now = 0.0f;
    for (const auto& sample : samples) {
        // Straight to the sample time in frames of at most 0.25 s (the world caps a frame at 1/3 s).
        while (sample.at - now > 1e-6f) {
            const float dt = std::fmin(0.25f, sample.at - now);
            tw.Step(1, dt);
            now += dt;
        }
        // Drops the rounding gathered while adding up dt, so it does not carry into the next
        // sample.
        now = sample.at;
        EXPECT_NEAR(text.LocalScale().x, sample.scale, 1e-4f) << "at " << sample.at;
        EXPECT_NEAR(shown, sample.shown, 1e-3) << "at " << sample.at;
        // Before its start at 1.0 the count-up must not call the setter at all, not even to write
        // the value already shown.
        if (sample.at < 1.0f) {
            EXPECT_EQ(textUpdates, 0) << "at " << sample.at;
        }
    }
    EXPECT_GT(textUpdates, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(MoneyText, SameTimelineFromDelayedTweensMatchesTheSequence) {
    // The timeline written as three independent delayed tweens gives the same values.
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    double va = 0.0, vb = 0.0;
    Tweens::CreateSequence()
        .Insert(0.5f, Tweens::Scale(a, 1.2f, 0.1f).SetEase(Ease::InOutQuad))
        .Insert(1.0f, Tweens::To(va, 500.0, 1.1f).SetEase(Ease::Linear))
        .Insert(2.1f, Tweens::Scale(a, 1.0f, 0.1f).SetEase(Ease::InBack));
    Tweens::Scale(b, 1.2f, 0.1f).SetEase(Ease::InOutQuad).SetDelay(0.5f);
    Tweens::To(vb, 500.0, 1.1f).SetEase(Ease::Linear).SetDelay(1.0f);
    // Two delayed tweens share b's scale. This one must read its start when its delay ends, at
    // 1.2; a start read on creation would be 1.0 and nothing would settle.
    Tweens::Scale(b, 1.0f, 0.1f).SetEase(Ease::InBack).SetDelay(2.1f);
    // 160 frames of 1/64 s make 2.5 s, which goes past the end at 2.2.
    for (int frame = 0; frame < 160; ++frame) {
        tw.Step(1, Frame);
        // ASSERT stops at the first frame that differs, so the message names where the two
        // versions part.
        ASSERT_NEAR(a.LocalScale().x, b.LocalScale().x, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(va, vb, 1e-6) << "frame " << frame;
    }
    // The last step must land exactly on the target, not merely close to it.
    EXPECT_EQ(vb, 500.0);
    EXPECT_NEAR(b.LocalScale().x, 1.0f, 1e-6f);
}
