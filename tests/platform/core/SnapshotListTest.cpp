// The one subscriber list (events, response lists, listener lists): a walk sees the list as it
// was when it began; changes outside walks are made in place; copies do not see each other's
// changes.
#include "platform/core/SnapshotList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/ListenerList.h"
#include "platform/core/ResponseList.h"

namespace {

TEST(SnapshotList, AWalkSeesTheListAsItWasAndChangesCountFromTheNextWalk) {
    Engine::SnapshotList<int> list;
    for (int i : {1, 2, 3}) list.Add(i);
    std::string seen;
    {
        const auto held = list.Hold();
        list.EraseFirst([](int v) { return v == 2; });
        list.Add(4);
        for (int v : *held) seen += std::to_string(v);
        EXPECT_TRUE(list.ChangedSince(held));
    }
    EXPECT_EQ(seen, "123");
    seen.clear();
    for (int v : list.Current()) seen += std::to_string(v);
    EXPECT_EQ(seen, "134");
}

TEST(SnapshotList, OutsideAWalkChangesAreMadeInPlace) {
    Engine::SnapshotList<int> list;
    for (int i = 0; i < 8; ++i) list.Add(i);
    list.Clear();  // keeps its storage
    const int* storage = list.Current().data();
    for (int i = 0; i < 8; ++i) list.Add(i);
    list.EraseLast([](int v) { return v == 7; });
    list.EraseAll([](int v) { return v % 2 == 0; });
    EXPECT_EQ(list.Current().data(), storage) << "no copy of a list that nothing holds";
    EXPECT_EQ(list.Current(), (std::vector<int>{1, 3, 5}));
    const auto held = list.Hold();
    EXPECT_FALSE(list.ChangedSince(held));
    list.EraseAll([](int v) { return v > 100; });  // matches nothing: no copy either
    EXPECT_FALSE(list.ChangedSince(held));
}

TEST(SnapshotList, ACopyKeepsItsOwnEntriesWhenEitherChanges) {
    // Response lists are copied with the components that hold them (a template's copy, say).
    Engine::ResponseList original;
    int calls = 0;
    original.AddListener([&] { ++calls; });
    Engine::ResponseList copy = original;
    copy.AddListener([&] { calls += 10; });
    original.RemoveAllListeners();
    original.Invoke();
    EXPECT_EQ(calls, 0);
    copy.Invoke();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(original.Count(), 0u);
    EXPECT_EQ(copy.Count(), 2u);
}

// The walk shared by shake sources and game events, with listeners that leave during it.
TEST(ListenerList, WalksNewestFirstOverASnapshotSkippingThoseThatLeft) {
    struct Probe : Engine::Object {
        explicit Probe(std::string name) : Engine::Object(std::move(name)) {}
        std::function<void()> OnCall;
    };
    Engine::ListenerList<Probe> list;
    Probe a("A"), b("B"), c("C"), d("D");
    std::string order;
    list.Register(a);
    list.Register(b);
    list.Register(c);
    list.Register(a);  // a second registration of A, newest of all
    // The newest A removes B and its own first registration and adds D.
    bool first = true;
    a.OnCall = [&] {
        if (!first) return;
        first = false;
        list.Unregister(b);
        list.Unregister(a);
        list.Register(d);
    };
    list.ForEachNewestFirst([&](Probe& p) {
        order += p.Name;
        if (p.OnCall) p.OnCall();
    });
    // A's first registration left (Unregister takes the first); the newest one stays.
    EXPECT_EQ(order, "AC");
    order.clear();
    list.ForEachNewestFirst([&](Probe& p) { order += p.Name; });
    EXPECT_EQ(order, "DAC");
}

}  // namespace
