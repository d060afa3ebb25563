// Lookups by type: exact types, base classes and interfaces (cross-casts) all answer as a cast
// would, also once the answers are remembered per component type.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

struct IProbe {
    virtual ~IProbe() = default;
    virtual int Id() const = 0;
};
struct IOther {
    virtual ~IOther() = default;
};

struct Base : Component {
    int Value = 1;
};
// The interface is the second base, so its pointer differs from the component's address. A lookup
// that returned the address unadjusted would call through the wrong table.
struct Derived : Base, IProbe {
    int Id() const override { return 7; }
};
struct Plain final : Component {};
// Two interfaces at two different offsets, neither reached through Base.
struct Multi : Component, IOther, IProbe {
    int Id() const override { return 9; }
};

}  // namespace

TEST(ComponentLookup, ExactBaseAndInterfaceQueriesMatchACast) {
    World world;
    SceneObject& o = world.CreateObject("o");
    // The order of adding matters. A lookup gives the first match, so IProbe is answered by
    // `derived` with 7 although `multi` is one too, and GetComponents lists them in this order.
    auto& plain = o.AddComponent<Plain>();
    auto& derived = o.AddComponent<Derived>();
    auto& multi = o.AddComponent<Multi>();
    // Twice each: the second answer comes from what the type record remembered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.GetComponent<Plain>(), &plain);
        EXPECT_EQ(o.GetComponent<Derived>(), &derived);
        EXPECT_EQ(o.GetComponent<Base>(), static_cast<Base*>(&derived));
        EXPECT_EQ(o.GetComponent<IProbe>(), static_cast<IProbe*>(&derived));
        EXPECT_EQ(o.GetComponent<IOther>(), static_cast<IOther*>(&multi));
        EXPECT_EQ(o.GetComponent<IProbe>()->Id(), 7);
        std::vector<IProbe*> probes;
        o.GetComponents(probes);
        ASSERT_EQ(probes.size(), 2u);
        EXPECT_EQ(probes[1], static_cast<IProbe*>(&multi));
        EXPECT_EQ(probes[1]->Id(), 9);
        EXPECT_EQ(world.FindAll<IProbe>().size(), 2u);
        EXPECT_EQ(world.FindFirst<Base>(), static_cast<Base*>(&derived));
        // Never added by the test: an object comes with its transform.
        EXPECT_EQ(o.GetComponent<Transform>(), &o.GetTransform());
    }
    const SceneObject& constObject = o;
    // A const object is asked for a const type and must give the same adjusted pointer.
    EXPECT_EQ(constObject.GetComponent<const IProbe>(), static_cast<const IProbe*>(&derived));
}

TEST(ComponentLookup, CopiesAnswerLikeTheOriginals) {
    World world;
    SceneObject& original = world.CreateObject("original");
    original.AddComponent<Derived>().Value = 5;
    SceneObject& copy = world.Instantiate(original);
    ASSERT_NE(copy.GetComponent<Base>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Base>()->Value, 5);
    // The copy has a component of its own rather than sharing the original's.
    EXPECT_NE(copy.GetComponent<IProbe>(), original.GetComponent<IProbe>());
    EXPECT_EQ(copy.GetComponent<Plain>(), nullptr);
}

TEST(ComponentLookup, UnloadingAManyRootSceneDestroysEveryObject) {
    World world;
    int destroyed = 0;
    // Counts through a pointer to the test's local, which is set right after the component is
    // added and must be there before OnDestroy runs.
    struct Counter : Component {
        int* Count = nullptr;
        void OnDestroy() override { ++*Count; }
    };
    std::vector<SceneBuildEntry> build;
    build.push_back({"Full", [&](Scene& scene) {
                         // Every object is a root, so unloading has to take 3000 entries out of
                         // the scene's root list and miss none.
                         for (int i = 0; i < 3000; ++i)
                             scene.CreateObject("o").AddComponent<Counter>().Count = &destroyed;
                         return true;
                     }});
    build.push_back({"Empty", [](Scene&) { return true; }});
    world.SetBuildList(std::move(build));
    ASSERT_TRUE(world.LoadSceneNow(0));
    // Loading the second scene unloads the first, and the count is complete as soon as the call
    // returns.
    ASSERT_TRUE(world.LoadSceneNow(1));
    EXPECT_EQ(destroyed, 3000);
    EXPECT_EQ(world.ActiveScene()->RootCount(), 0u);
}
