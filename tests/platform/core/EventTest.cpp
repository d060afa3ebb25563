// Code events (snapshot rule, owner+handler identity, lifetimes) and response lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/ResponseList.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Records each value it receives, so the tests can compare the exact calls and their order. Other
// stores the value negated to tell the two handlers apart.
struct Listener {
    std::vector<int> Seen;
    Event<int>* Source = nullptr;
    Listener* Victim = nullptr;
    void On(int v) { Seen.push_back(v); }
    void Other(int v) { Seen.push_back(-v); }
    void RemoveVictim(int v) {
        Seen.push_back(v);
        Source->Unsubscribe(Victim, &Listener::On);
    }
    // Adds another subscription on each call and never removes one, so the number of calls grows
    // with every notification.
    void AddSelfAgain(int v) {
        Seen.push_back(v);
        Source->Subscribe(this, &Listener::On);
    }
};

}  // namespace

TEST(Event, NotificationRunsOverTheListAsItWasWhenItBegan) {
    Event<int> e;
    Listener first, victim, adder;
    first.Source = adder.Source = &e;
    first.Victim = &victim;
    e.Subscribe(&first, &Listener::RemoveVictim);
    e.Subscribe(&victim, &Listener::On);
    e.Subscribe(&adder, &Listener::AddSelfAgain);
    e.Invoke(1);
    EXPECT_EQ(victim.Seen, (std::vector<int>{1})) << "removed during the call, still called this time";
    EXPECT_EQ(adder.Seen, (std::vector<int>{1})) << "added during the call, not called this time";
    e.Invoke(2);
    EXPECT_EQ(victim.Seen, (std::vector<int>{1}));
    // The first call added a second subscription, so the value 2 arrives twice. The two added
    // during that call would only be heard in a third.
    EXPECT_EQ(adder.Seen, (std::vector<int>{1, 2, 2}));
}

TEST(Event, UnsubscribeNamesOwnerAndHandler) {
    Event<int> e;
    Listener a, b;
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&a, &Listener::Other);
    e.Subscribe(&b, &Listener::On);
    // Only this pair goes: the same owner with another handler, and the same handler with another
    // owner, both stay.
    e.Unsubscribe(&a, &Listener::On);
    e.Unsubscribe(&a, &Listener::On);  // not subscribed any more: nothing happens
    e.Invoke(3);
    EXPECT_EQ(a.Seen, (std::vector<int>{-3}));
    EXPECT_EQ(b.Seen, (std::vector<int>{3}));
}

TEST(Event, MethodsOfSecondBasesAndVirtualMethodsAreCalledOnTheRightObject) {
    struct First {
        virtual ~First() = default;
        int Padding = 7;
    };
    struct Second {
        virtual ~Second() = default;
        std::vector<int> Seen;
        void On(int v) { Seen.push_back(v); }
        virtual void Turn(int v) { Seen.push_back(v * 10); }
    };
    // Second lies behind First in the object. If On were called with an unadjusted pointer it
    // would work on First's part, which is why Padding is checked afterwards.
    struct Both : First, Second {
        void Turn(int v) override { Seen.push_back(v * 100); }
    };
    Event<int> e;
    Both both;
    // The owner type is written out because &Both::On has the type of a member of Second and does
    // not name Both by itself.
    e.Subscribe<Both>(&both, &Both::On);    // a method of the second base: the pointer is adjusted
    e.Subscribe<Both>(&both, &Both::Turn);  // a virtual method: the override is called
    e.Invoke(2);
    EXPECT_EQ(both.Seen, (std::vector<int>{2, 200}));
    EXPECT_EQ(both.Padding, 7);
    e.Unsubscribe<Both>(&both, &Both::On);
    // Only Turn is left, and its override adds 3 * 100.
    e.Invoke(3);
    EXPECT_EQ(both.Seen, (std::vector<int>{2, 200, 300}));
}

TEST(Event, ChangesAfterANotificationGoToTheListItself) {
    // Subscribing, unsubscribing and clearing between notifications, then from inside one, keep
    // the snapshot rule in both places.
    Event<int> e;
    Listener a, b, c;
    a.Source = &e;
    a.Victim = &b;
    e.Subscribe(&b, &Listener::On);
    e.Invoke(1);
    e.Unsubscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::RemoveVictim);  // called first from now on, removes b each time
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&c, &Listener::On);
    // The order is now a, b, c. During this call `a` removes b, yet b still hears 2 from the list
    // as it was at the start. In the next call `a` removes b again, which does nothing.
    e.Invoke(2);
    e.Invoke(3);
    EXPECT_EQ(b.Seen, (std::vector<int>{1, 2})) << "removed during 2: still called in 2, not in 3";
    EXPECT_EQ(c.Seen, (std::vector<int>{2, 3}));
    e.Clear();
    e.Invoke(4);
    EXPECT_EQ(c.Seen, (std::vector<int>{2, 3}));
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, DestroyedOwnerIsSkippedAndConnectionsEndInScope) {
    struct Sub : Component {
        int Calls = 0;
        void On() { ++Calls; }
    };
    Testing::TestWorld tw;
    Event<> e;
    auto& o = tw.Create("o");
    o.AddComponent<Sub>();
    e.Subscribe(o.GetComponent<Sub>(), &Sub::On);
    tw.World().Destroy(o);
    // Destroy is deferred to the end of the frame, so the component is only really gone after this
    // step.
    tw.Step();
    e.Invoke();  // must not touch the destroyed component

    int calls = 0;
    {
        // The connection unsubscribes when it leaves the scope, so the second Invoke finds no
        // handler and the count stays at 1.
        Connection c = e.Connect([&] { ++calls; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(calls, 1);

    // The opposite order of lifetimes: here the event goes first and the connection must not reach
    // back into it.
    Connection outlives;
    {
        Event<> shortLived;
        outlives = shortLived.Connect([] {});
    }
    outlives.Disconnect();  // the event is gone: nothing to do, no crash
    EXPECT_FALSE(outlives.Connected());
}

TEST(ResponseList, CallsInOrderAndSkipsDestroyedTargets) {
    Testing::TestWorld tw;
    std::vector<std::string> calls;
    auto& target = tw.Create("target");
    ResponseList list;
    list.AddListener([&] { calls.push_back("a"); });
    // Unlike the plain listeners, this one is tied to an object and is skipped once that object is
    // gone.
    list.AddBinding(
        target, [&] { calls.push_back("bound"); }, "target/Door.Open");
    list.AddListener([&] { calls.push_back("b"); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "bound", "b"}));
    tw.World().Destroy(target);
    tw.Step();
    calls.clear();
    // Nothing was removed from the list by hand, and the listeners around the dead entry keep
    // their order.
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}
