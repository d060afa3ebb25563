// Game events and their listeners: order, snapshot walks, duplicates, conditions, real-time
// delays, nested raises and cancelled responses.
#include "framework/binding/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::ScriptableEvent;
using namespace Brindle::Scripts::ReferenceValue;

namespace {

// Every listener made here writes its name to calls, so one vector shows both who responded and in
// which order.
class GameEvents : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    GameEvent event;
    std::vector<std::string> calls;

    GameEventListener& Listener(const std::string& name) {
        auto& o = tw.Create(name);
        // Inactive until Event is set, because the listener registers with its event on activation
        // and would otherwise have none.
        o.SetActive(false);
        auto& l = o.AddComponent<GameEventListener>();
        l.Event = &event;
        // The name is copied into the response, since the parameter is gone when the event is
        // raised.
        l.Response.AddListener([this, name] { calls.push_back(name); });
        o.SetActive(true);
        return l;
    }
    // Frames of 0.1 real seconds.
    void RealSeconds(float seconds) { tw.Step(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
};

TEST_F(GameEvents, NewestListenerRespondsFirst) {
    Listener("A");
    Listener("B");
    Listener("C");
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(GameEvents, AResponseThatHidesItsOwnObjectKeepsEveryOtherResponse) {
    Listener("A");
    auto& b = Listener("B");
    Listener("C");
    // Added after the recording response, so B is written down before it hides itself.
    b.Response.AddListener([&b] { b.Owner().SetActive(false); });
    event.Raise();
    // A comes after B in the walk and must not be skipped when B drops out of the list.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
}

TEST_F(GameEvents, ListenersRemovedDuringARaiseAreSkippedAndNewOnesWait) {
    auto& a = Listener("A");
    auto& b = Listener("B");
    auto& c = Listener("C");
    // C hides both others before they respond; the raise neither fails nor calls them.
    c.Response.AddListener([&] {
        a.Owner().SetActive(false);
        b.Owner().SetActive(false);
        // D registers while the raise is under way; it is not called until the next one.
        Listener("D");
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"C"}));
    calls.clear();
    // Without this, C's response would run again and create another D.
    c.Owner().SetActive(false);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"D"}));
}

TEST_F(GameEvents, ARegistrationTwiceRespondsTwiceUntilOneIsRemoved) {
    auto& a = Listener("A");
    // The listener already registered itself on activation, so this is its second entry.
    event.RegisterListener(a);
    event.Raise();
    EXPECT_EQ(calls.size(), 2u);
    // Takes away one entry, not both, so one response remains.
    event.UnregisterListener(a);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls.size(), 1u);
    event.UnregisterListener(a);
    event.UnregisterListener(a);  // not registered: nothing
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(GameEvents, TheConditionIsTestedAtRaiseTimeOnly) {
    IntRef value;
    auto& l = Listener("A");
    l.HasCondition = true;
    l.Reference = &value;
    l.ResponseIfNumberComparison = NumberValueComparisonRule::EqualTo;
    l.CompareToValueInt = 5;
    l.UseDelay = true;
    l.FloatDelay = 1.0f;
    // 4 is not 5, so this raise schedules nothing and the wait below stays silent.
    value.SetValue(4);
    event.Raise();
    RealSeconds(1.5f);
    EXPECT_TRUE(calls.empty());
    value.SetValue(5);
    event.Raise();
    value.SetValue(6);  // changes before the delayed response: it still fires
    RealSeconds(1.5f);
    EXPECT_EQ(calls.size(), 1u);
}

// A transform has no number to compare, so the condition cannot hold the response back.
TEST_F(GameEvents, ATransformConditionAlwaysResponds) {
    TransformRef t;
    auto& l = Listener("A");
    l.HasCondition = true;
    l.Reference = &t;
    event.Raise();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEvents, ADelayCountsRealSecondsAlsoInSlowMotion) {
    auto& l = Listener("A");
    l.UseDelay = true;
    l.FloatDelay = 2.0f;
    // 1.9 real seconds are only 0.38 game seconds at this scale; a delay counted in game time
    // would still be far off at 2.1.
    tw.World().GetTime().SetTimeScale(0.2f);
    event.Raise();
    RealSeconds(1.9f);
    EXPECT_TRUE(calls.empty());
    RealSeconds(0.2f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GameEvents, EachRaiseSchedulesItsOwnDelayedResponse) {
    auto& l = Listener("A");
    l.UseDelay = true;
    l.DelayType = FloatOrFloatRef::RefValue;
    FloatRef delay;
    delay.SetValue(1.0f);
    l.RefDelay = &delay;
    // This response is due at 1.0 s and the one raised at 0.5 s is due at 1.5 s. The checks fall
    // at 1.2 s, with one call, and at 1.7 s, with two.
    event.Raise();
    RealSeconds(0.5f);
    event.Raise();
    RealSeconds(0.7f);
    EXPECT_EQ(calls.size(), 1u);
    RealSeconds(0.5f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(GameEvents, AMissingDelayReferenceGivesNoResponseAndOneWarning) {
    auto& l = Listener("A");
    l.UseDelay = true;
    l.DelayType = FloatOrFloatRef::RefValue;
    Engine::LogCapture log;
    event.Raise();
    // Raised twice so that the count of one shows the warning is not repeated.
    event.Raise();
    RealSeconds(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(GameEvents, APendingResponseSurvivesDisableButNotDestruction) {
    auto& a = Listener("A");
    auto& b = Listener("B");
    a.UseDelay = b.UseDelay = true;
    a.FloatDelay = b.FloatDelay = 1.0f;
    event.Raise();
    // A is only inactive when its second runs out and still responds, while B's pending response
    // goes with its object.
    a.Owner().SetActive(false);
    tw.World().Destroy(b.Owner());
    RealSeconds(1.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(GameEvents, AResponseRaisingItsOwnEventDoesNotRecurse) {
    event.Name = "Loop";
    Listener("A");
    auto& b = Listener("B");
    // B is the newest listener, so it raises the event again before A has had its turn.
    b.Response.AddListener([this] { event.Raise(); });
    Engine::LogCapture log;
    event.Raise();
    event.Raise();
    // The inner raise is dropped and the outer one carries on to A, once for each of the two
    // raises.
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A", "B", "A"}));
    // One warning covers both raises, and it names the event so the loop can be found.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Loop"));
}

TEST_F(GameEvents, AListenerWithoutAnEventWarnsAndRaisingNothingDoesNothing) {
    Engine::LogCapture log;
    // The object is active from the start, so the warning comes as soon as the component is added.
    tw.Create("Lonely").AddComponent<GameEventListener>();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    event.Raise();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GameEvents, InitializeEmptiesTheListOnlyTheFirstTime) {
    Listener("A");
    // The first call clears the list, A included, although A is still active.
    event.Initialize();
    event.Raise();
    EXPECT_TRUE(calls.empty());
    auto& b = Listener("B");
    // From the second call on the list is left alone, so B, registered after the first, still
    // responds.
    event.Initialize();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    (void)b;
}

TEST_F(GameEvents, TheCallerRaisesItsEventFromAResponseList) {
    Listener("A");
    auto& caller = tw.Create("Caller").AddComponent<GameEventCaller>();
    // Without an event set the caller does nothing, so A is called once, by the second Raise.
    caller.Raise();  // no event yet: nothing
    caller.Event = &event;
    caller.Raise();
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
