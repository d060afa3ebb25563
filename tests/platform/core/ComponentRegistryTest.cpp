// The registry of enabled components: a component is listed exactly while it is enabled on an
// active object, whatever enables, disables or destroys it; queries by base class and interface
// find every type that is one, also types that appear after the query was first asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

struct IListedProbe {
    virtual ~IListedProbe() = default;
    virtual int Id() const = 0;
};
struct ListedBase : Component {};
struct ListedA : ListedBase, IListedProbe {
    int Id() const override { return 1; }
};
struct ListedB : ListedBase {};
// Interface second, so its T sits at an offset from the component.
struct ListedC : Component, IListedProbe {
    int Value = 0;
    int Id() const override { return 3; }
};
// Disables the next one of its kind from inside a pass.
struct ListedDisabler : Component {
    Component* Next = nullptr;
};

template <class T>
std::vector<T*> Listed(World& world) {
    std::vector<T*> out;
    world.Registry().Collect(out);
    return out;
}

template <class T>
bool Has(World& world, const T* t) {
    const auto all = Listed<T>(world);
    return std::find(all.begin(), all.end(), t) != all.end();
}

}  // namespace

TEST(ComponentRegistry, ListsExactlyTheEnabledComponentsOnActiveObjects) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    auto& a = child.AddComponent<ListedA>();
    EXPECT_TRUE(Has<ListedA>(world, &a));

    // Each way of leaving the list, then the way back.
    struct Case {
        const char* Name;
        void (*Leave)(SceneObject& parent, ListedA& a);
        void (*Return)(SceneObject& parent, ListedA& a);
    };
    const Case cases[] = {
        {"component disabled", [](SceneObject&, ListedA& c) { c.SetEnabled(false); },
         [](SceneObject&, ListedA& c) { c.SetEnabled(true); }},
        {"object deactivated", [](SceneObject&, ListedA& c) { c.Owner().SetActive(false); },
         [](SceneObject&, ListedA& c) { c.Owner().SetActive(true); }},
        {"parent deactivated", [](SceneObject& p, ListedA&) { p.SetActive(false); },
         [](SceneObject& p, ListedA&) { p.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const uint64_t before = world.Registry().Version<ListedA>();
        c.Leave(parent, a);
        EXPECT_FALSE(Has<ListedA>(world, &a));
        EXPECT_FALSE(Has<ListedBase>(world, &a));
        EXPECT_NE(world.Registry().Version<ListedA>(), before);
        c.Return(parent, a);
        EXPECT_TRUE(Has<ListedA>(world, &a));
    }

    // A component added to an inactive object waits until the object is active.
    parent.SetActive(false);
    auto& b = child.AddComponent<ListedB>();
    EXPECT_FALSE(Has<ListedBase>(world, &b));
    parent.SetActive(true);
    EXPECT_TRUE(Has<ListedBase>(world, &b));

    // Destroying: the component, then the whole tree (deferred to the end of the frame).
    world.Destroy(b);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(Has<ListedBase>(world, static_cast<ListedBase*>(&b)));
    world.Destroy(parent);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Listed<ListedBase>(world).empty());
    EXPECT_EQ(world.Registry().First<IListedProbe>(), nullptr);
}

TEST(ComponentRegistry, BaseAndInterfaceQueriesJoinEveryTypeThatIsOne) {
    World world;
    SceneObject& o = world.CreateObject("o");
    auto& a = o.AddComponent<ListedA>();
    // Asked before any ListedC exists: the type is sorted into the query when it first appears.
    ASSERT_EQ(Listed<IListedProbe>(world).size(), 1u);
    auto& c = world.CreateObject("c").AddComponent<ListedC>();
    auto& b = o.AddComponent<ListedB>();

    const auto probes = Listed<IListedProbe>(world);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0], static_cast<IListedProbe*>(&a));
    EXPECT_EQ(probes[1], static_cast<IListedProbe*>(&c));  // adjusted to its interface
    EXPECT_EQ(probes[1]->Id(), 3);
    const auto bases = Listed<ListedBase>(world);
    ASSERT_EQ(bases.size(), 2u);
    EXPECT_EQ(bases[0], static_cast<ListedBase*>(&a));
    EXPECT_EQ(bases[1], static_cast<ListedBase*>(&b));
    // Every component is one: the three and the two objects' transforms.
    const size_t everything = Listed<Component>(world).size();
    EXPECT_EQ(everything, 5u);
    EXPECT_EQ(world.Registry().Count(), everything);

    // A type whose components all went before a query was first asked is still found later.
    World other;
    SceneObject& p = other.CreateObject("p");
    auto* gone = &p.AddComponent<ListedC>();
    gone->SetEnabled(false);
    EXPECT_TRUE(Listed<IListedProbe>(other).empty());
    gone->SetEnabled(true);
    EXPECT_EQ(other.Registry().First<IListedProbe>(), static_cast<IListedProbe*>(gone));
}

TEST(ComponentRegistry, APassSkipsWhatItsCallbackUnlistsAndKeepsOrderAfterHoles) {
    World world;
    std::vector<ListedDisabler*> all;
    for (int i = 0; i < 40; ++i) all.push_back(&world.CreateObject("d").AddComponent<ListedDisabler>());
    for (size_t i = 0; i + 1 < all.size(); ++i) all[i]->Next = all[i + 1];
    // Each visited one disables the next: every second one is visited.
    std::vector<ListedDisabler*> visited;
    world.Registry().ForEach<ListedDisabler>([&](ListedDisabler& d) {
        visited.push_back(&d);
        if (d.Next) d.Next->SetEnabled(false);
        return true;
    });
    ASSERT_EQ(visited.size(), 20u);
    for (size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], all[2 * i]);
    // After the compaction the survivors keep their order, and each leaves and rejoins cleanly.
    const auto left = Listed<ListedDisabler>(world);
    EXPECT_EQ(left, visited);
    for (ListedDisabler* d : visited) d->SetEnabled(false);
    EXPECT_TRUE(Listed<ListedDisabler>(world).empty());
    all[5]->SetEnabled(true);
    all[2]->SetEnabled(true);
    EXPECT_EQ(Listed<ListedDisabler>(world), (std::vector<ListedDisabler*>{all[5], all[2]}));
}
