/*
 * Checks how a component singleton is found, created on demand, cleaned of duplicates and kept
 * across scene loads. Small probe components stand in for real managers, and each test builds its
 * own world, because the lookup works on the objects that world holds. Instance() is the entry
 * point throughout; the removal of a surplus copy is only checked after a world step. One probe
 * records its result in static fields, which a test has to reset before use.
 */
#include "framework/app/BrindleSingleton.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace {

using Brindle::Scripts::Utilities::BrindleSingleton;
using Brindle::Scripts::Utilities::BrindleSingleton_DontDestroyOnLoad;

class ProbeSingleton : public BrindleSingleton<ProbeSingleton> {
public:
    // Awake runs while the object is being made, so this records whether the on-demand mark was
    // already set by then.
    void Awake() override { SawOnDemandInAwake = IsCreatedOnDemand(); }
    bool SawOnDemandInAwake = false;
};

// Reads the singleton from its own teardown, as a manager saving on disable would.
class ReadsSingletonOnDestroy : public Engine::Component {
public:
    void OnDestroy() override {
        // Set before the lookup, so a null Result can be told apart from an OnDestroy that never
        // ran.
        ReadDuringTeardown = true;
        Result = ProbeSingleton::Instance();
    }
    // Static, because the component is gone by the time the test reads the values.
    static inline bool ReadDuringTeardown = false;
    static inline ProbeSingleton* Result = nullptr;
};

class ProbeSurvivor : public BrindleSingleton_DontDestroyOnLoad<ProbeSurvivor> {};

TEST(BrindleSingleton, KeepsTheFirstOfSeveralAndLogsOnce) {
    Testing::TestWorld tw;
    auto& first = tw.Create("A").AddComponent<ProbeSingleton>();
    // The object is kept rather than its component, since the component is expected to disappear.
    auto& b = tw.Create("B");
    b.AddComponent<ProbeSingleton>();
    // Capture starts after both components exist, so the single error counted below comes from the
    // Instance() call.
    Engine::LogCapture log;

    EXPECT_EQ(ProbeSingleton::Instance(), &first);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("There is more than one ProbeSingleton in the scene."));
    // The duplicate is looked for after a frame; its object must outlive it.
    tw.Step();
    EXPECT_EQ(b.GetComponent<ProbeSingleton>(), nullptr) << "the duplicate component goes";
    EXPECT_FALSE(b.IsDestroyRequested()) << "its object stays";

    log.Clear();
    // With one copy left, the second lookup returns the same component and logs nothing.
    EXPECT_EQ(ProbeSingleton::Instance(), &first);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(first.IsCreatedOnDemand());
}

TEST(BrindleSingleton, MakesOneOnDemandNamedAfterItsType) {
    Testing::TestWorld tw;
    ProbeSingleton* made = ProbeSingleton::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner().Name, "ProbeSingleton");
    EXPECT_TRUE(made->IsCreatedOnDemand());
    EXPECT_TRUE(made->SawOnDemandInAwake) << "the derived set-up can already tell";
    EXPECT_EQ(ProbeSingleton::Instance(), made);
    EXPECT_EQ(tw.World().FindAll<ProbeSingleton>().size(), 1u);
}

TEST(BrindleSingleton, ResolvesAgainOnceItsObjectIsGone) {
    Testing::TestWorld tw;
    auto& a = tw.Create("A");
    a.AddComponent<ProbeSingleton>();
    ASSERT_NE(ProbeSingleton::Instance(), nullptr);
    a.Destroy();
    // Added before the step, while A is on its way out but not yet cleaned up.
    auto& next = tw.Create("B").AddComponent<ProbeSingleton>();
    EXPECT_EQ(ProbeSingleton::Instance(), &next) << "a singleton whose object is going is not handed out";
    tw.Step();
    EXPECT_EQ(ProbeSingleton::Instance(), &next);
}

TEST(BrindleSingleton, CreatesNothingWhileASceneUnloads) {
    ReadsSingletonOnDestroy::ReadDuringTeardown = false;
    // Declared outside the block so the count can still be checked after the world has been
    // destroyed.
    int created = 0;
    {
        Engine::World world;
        world.SetBuildList({{"One",
                             [](Engine::Scene& s) {
                                 s.CreateObject("Reader").AddComponent<ReadsSingletonOnDestroy>();
                                 return true;
                             }},
                            {"Two", [](Engine::Scene&) { return true; }}});
        ASSERT_TRUE(world.LoadSceneNow(0));
        // Loading the second scene unloads the first, which runs the reader's OnDestroy.
        ASSERT_TRUE(world.LoadSceneNow(1));
        EXPECT_TRUE(ReadsSingletonOnDestroy::ReadDuringTeardown);
        EXPECT_EQ(ReadsSingletonOnDestroy::Result, nullptr);
        created = static_cast<int>(world.FindAll<ProbeSingleton>(true).size());
    }
    EXPECT_EQ(created, 0);
}

TEST(BrindleSingletonDontDestroyOnLoad, FirstCopySurvivesLoadsLaterCopiesGo) {
    Engine::World world;
    world.SetBuildList({{"Splash",
                         [](Engine::Scene& s) {
                             s.CreateObject("Keeper").AddComponent<ProbeSurvivor>();
                             return true;
                         }},
                        {"Game", [](Engine::Scene& s) {
                             s.CreateObject("Copy").AddComponent<ProbeSurvivor>();
                             return true;
                         }}});
    ASSERT_TRUE(world.LoadSceneNow(0));
    ProbeSurvivor* first = ProbeSurvivor::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(world.LoadSceneNow(1));
    // The copy wakes during the load; the frame lets the destruction of its object finish before
    // the count.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(ProbeSurvivor::Instance(), first);
    EXPECT_EQ(first->Owner().GetScene(), &world.SurvivorScene());
    const auto all = world.FindAll<ProbeSurvivor>(true);
    ASSERT_EQ(all.size(), 1u) << "the copy's object was destroyed";
    EXPECT_EQ(all.front(), first);
}

}  // namespace
