// Reference values: write rules, notification on every write, snapshot notification, nested
// writes, and the weak transform reference.
#include "framework/binding/RefValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::ReferenceValue;

namespace {

// Counts notifications and records the value it read each time.
struct Probe : Engine::Object {
    // The reference is optional: without one the probe counts its calls and leaves Seen empty,
    // which suits tests on IntRef or BoolRef that Read could not point to.
    explicit Probe(FloatRef* r = nullptr) : Read(r) {}
    void Handle() {
        ++Calls;
        // The value is read inside the handler, while SetValue is still running, so Seen proves
        // the order of steps: a notification sent before the store would record the old number.
        if (Read) Seen.push_back(Read->Value());
    }
    FloatRef* Read = nullptr;
    int Calls = 0;
    std::vector<float> Seen;
};

TEST(RefValue, Float01StoresItsWritesClampedAndNotifiesEachOne) {
    struct Case {
        float Written;
        float Stored;
    };
    // The first two rows lie outside 0..1 and land on the nearer bound, the next two pass
    // unchanged. NaN compares false with both bounds, so a clamp built from plain comparisons
    // could let it through; the last row pins it to 0.
    const Case cases[] = {
        {1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    Float01Ref value;
    Probe probe;
    value.OnValueChanged.Subscribe(&probe, &Probe::Handle);
    int expectedCalls = 0;
    for (const Case& c : cases) {
        value.SetValue(c.Written);
        EXPECT_EQ(value.Value(), c.Stored) << "written " << c.Written;
        // The expected count is raised before the comparison, so every row must add exactly one
        // call, including 1.0, which is stored as it was written.
        EXPECT_EQ(probe.Calls, ++expectedCalls);
    }
}

TEST(RefValue, WritingTheHeldValueNotifiesAgainAndHandlersReadTheNewValue) {
    FloatRef value;
    Probe probe(&value);
    value.OnValueChanged.Subscribe(&probe, &Probe::Handle);
    value.SetValue(2.0f);
    // The second write stores what is already held. It still has to produce its own entry in Seen,
    // so a shortcut that skips equal values would break this test.
    value.SetValue(2.0f);
    value.SetValue(3.0f);
    EXPECT_EQ(probe.Seen, (std::vector<float>{2.0f, 2.0f, 3.0f}));
}

TEST(RefValue, AFreshRunReadsBlankValues) {
    // Each line reads a temporary that nothing has written, so the result comes from construction
    // alone.
    EXPECT_FALSE(BoolRef().Value());
    EXPECT_EQ(IntRef().Value(), 0);
    EXPECT_EQ(FloatRef().Value(), 0.0f);
    EXPECT_EQ(Float01Ref().Value(), 0.0f);
    EXPECT_EQ(Vector2Ref().Value(), Engine::Vector2{});
    EXPECT_EQ(Vector3Ref().Value(), Engine::Vector3::Zero());
    EXPECT_FALSE(TransformRef().Value());
}

TEST(RefValue, AWriteWithoutSubscribersOnlyStores) {
    IntRef value;
    value.SetValue(7);
    EXPECT_EQ(value.Value(), 7);
}

TEST(RefValue, HandlersRemovedDuringANotificationStillGetThatOneButNotTheNext) {
    IntRef value;
    Probe a, b, c;
    // a removes itself and c; every handler of the notification in progress still runs.
    struct Remover : Engine::Object {
        IntRef* Value = nullptr;
        Probe* Self = nullptr;
        Probe* Other = nullptr;
        int Calls = 0;
        void Handle() {
            ++Calls;
            // Both removals happen while the notification for the value 1 is being delivered. The
            // handler list therefore has to survive changes made during delivery, and c must still
            // be called although it has already been taken out.
            Value->OnValueChanged.Unsubscribe(this, &Remover::Handle);
            Value->OnValueChanged.Unsubscribe(Other, &Probe::Handle);
        }
    } remover;
    remover.Value = &value;
    remover.Other = &c;
    // The remover is subscribed between a and c, so c is still waiting for its turn when it is
    // removed, provided that handlers run in subscription order.
    value.OnValueChanged.Subscribe(&a, &Probe::Handle);
    value.OnValueChanged.Subscribe(&remover, &Remover::Handle);
    value.OnValueChanged.Subscribe(&c, &Probe::Handle);

    value.SetValue(1);
    EXPECT_EQ(a.Calls, 1);
    EXPECT_EQ(remover.Calls, 1);
    EXPECT_EQ(c.Calls, 1);
    // The second write shows that the removals did take effect: a is the one handler left, so its
    // count alone goes from 1 to 2.
    value.SetValue(2);
    EXPECT_EQ(a.Calls, 2);
    EXPECT_EQ(remover.Calls, 1);
    EXPECT_EQ(c.Calls, 1);
}

TEST(RefValue, SubscribingTwiceRunsTwiceAndUnsubscribingTakesOneOut) {
    BoolRef value;
    Probe p;
    value.OnValueChanged.Subscribe(&p, &Probe::Handle);
    value.OnValueChanged.Subscribe(&p, &Probe::Handle);
    value.SetValue(true);
    EXPECT_EQ(p.Calls, 2);
    // Each call takes out one of the two equal entries. After two calls none is left, the third
    // finds nothing, and the later write must leave the count at 2.
    value.OnValueChanged.Unsubscribe(&p, &Probe::Handle);
    value.OnValueChanged.Unsubscribe(&p, &Probe::Handle);
    value.OnValueChanged.Unsubscribe(&p, &Probe::Handle);  // not subscribed any more: nothing
    value.SetValue(false);
    EXPECT_EQ(p.Calls, 2);
}

TEST(RefValue, ValueHasChangedNotifiesWithoutWriting) {
    IntRef value;
    value.SetValue(4);
    Probe p;
    value.OnValueChanged.Subscribe(&p, &Probe::Handle);
    // The notification is sent on its own: the handler runs once and the 4 stored before it
    // subscribed is still there.
    value.ValueHasChanged();
    EXPECT_EQ(p.Calls, 1);
    EXPECT_EQ(value.Value(), 4);
}

TEST(RefValue, AHandlerWritingItsOwnReferenceDoesNotRecurseAndWarnsOnce) {
    IntRef value;
    value.Name = "Counter";
    struct Writer : Engine::Object {
        IntRef* Value = nullptr;
        int Calls = 0;
        void Handle() {
            ++Calls;
            Value->SetValue(Value->Value() + 1);  // stored, but its notification is dropped
        }
    } writer;
    writer.Value = &value;
    value.OnValueChanged.Subscribe(&writer, &Writer::Handle);
    Engine::LogCapture log;

    // Trace: 10 is stored, the handler reads it and stores 11, and the nested notification is
    // dropped, so Calls stays at 1 instead of growing without end.
    value.SetValue(10);
    EXPECT_EQ(writer.Calls, 1);
    EXPECT_EQ(value.Value(), 11);
    // A second outer write checks that the nesting guard was released after the first: the handler
    // runs again and turns 20 into 21.
    value.SetValue(20);
    EXPECT_EQ(writer.Calls, 2);
    EXPECT_EQ(value.Value(), 21);
    // Both outer writes dropped a nested notification, yet the warning is logged once for the two
    // and carries the reference's name so that it can be found.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Counter"));
}

TEST(RefValue, ATransformReferenceReadsEmptyOnceItsObjectIsDestroyed) {
    Testing::TestWorld tw;
    auto& target = tw.Create("Target");
    TransformRef ref;
    ref.SetValue(&target.GetTransform());
    EXPECT_EQ(ref.Value().Get(), &target.GetTransform());
    tw.World().Destroy(target);
    // After this frame the C++ reference target must not be used any more; the assertions below go
    // through ref alone.
    tw.Step();
    EXPECT_FALSE(ref.Value());
    EXPECT_EQ(ref.Value().Get(), nullptr);
}

}  // namespace
