// Splash and menu flow: the loading screen's real-time wait, scene buttons, the frame-rate cap,
// the start-up object and the UI event router guard.
#include "framework/app/SceneFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app/SDKInitialize.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::Utilities;

namespace {

// A world whose build list holds three scenes; `fill[i]` adds the objects of scene i.
class Flow : public ::testing::Test {
protected:
    Engine::World world;
    Engine::ScriptedInput input;
    // Three empty functions; a scene whose entry is left empty loads without objects.
    std::vector<std::function<void(Engine::Scene&)>> fill{3};

    void SetUp() override {
        world.GetInput().SetSource(&input);
        std::vector<Engine::SceneBuildEntry> list;
        for (int i = 0; i < 3; ++i) {
            // The builder looks into fill when the scene loads, not here, so a test may set its
            // entries after SetUp. The index is captured by value because the loop variable is
            // gone by then.
            list.push_back({"Scene" + std::to_string(i), [this, i](Engine::Scene& s) {
                                // Calling an empty std::function throws, hence the test before the
                                // call.
                                if (fill[static_cast<size_t>(i)]) fill[static_cast<size_t>(i)](s);
                                return true;
                            }});
        }
        world.SetBuildList(std::move(list));
    }
    // -1 is no valid build index, so it cannot be mistaken for a scene when none is active.
    int Active() const { return world.ActiveScene() ? world.ActiveScene()->BuildIndex() : -1; }
    // Steps frames of `dt` until the active scene changes from `from`; the real time it changed at.
    double RunUntilLeaving(int from, float dt, int maxFrames) {
        // The frame limit ends the loop when the scene never changes; the caller then has to check
        // Active() itself.
        for (int i = 0; i < maxFrames && Active() == from; ++i) world.Step(dt);
        return world.GetTime().RealTimeSinceStart();
    }
};

TEST_F(Flow, TheLoadingScreenOpensItsSceneAfterOneAndThreeQuarterRealSeconds) {
    struct Case {
        float TimeScale;
        float Frame;
    };
    // Normal speed, paused and slow motion: the wait has to come out the same in real seconds for
    // all three. The coarser 0.05 s frame also tests the upper bound with a different step.
    for (const Case c : {Case{1.0f, 1.0f / 60.0f}, Case{0.0f, 1.0f / 60.0f}, Case{0.2f, 0.05f}}) {
        // A world of its own for each case, so real time starts anew and no scene carries over.
        Engine::World w;
        // Each target scene writes its own index, so opening the wrong one shows up as 1 instead
        // of 2.
        int loaded = -1;
        std::vector<Engine::SceneBuildEntry> list{{"Splash",
                                                   [](Engine::Scene& s) {
                                                       s.CreateObject("Loader").AddComponent<LoadingScreen>();
                                                       return true;
                                                   }},
                                                  {"Menu",
                                                   [&](Engine::Scene&) {
                                                       loaded = 1;
                                                       return true;
                                                   }},
                                                  {"Game", [&](Engine::Scene&) {
                                                       loaded = 2;
                                                       return true;
                                                   }}};
        w.SetBuildList(std::move(list));
        ASSERT_TRUE(w.LoadSceneNow(0));
        // Set after the splash scene has loaded, so the wait is already set up when the scale
        // changes.
        w.GetTime().SetTimeScale(c.TimeScale);
        double at = -1;
        // The limit only stops a wait that never ends: at 1/60 s a delay of 1.75 s takes about 105
        // frames.
        for (int i = 0; i < 1000 && loaded < 0; ++i) {
            w.Step(c.Frame);
            if (loaded >= 0) at = w.GetTime().RealTimeSinceStart();
        }
        EXPECT_EQ(loaded, 2) << "scale " << c.TimeScale;
        // The load may not come early, and may be late by less than one frame, because time is
        // only looked at once a frame. With 0.05 s frames the window runs from 1.75 to 1.80 s; the
        // small margin absorbs rounding.
        EXPECT_GE(at, LoadingScreen::Delay - 1e-4) << "scale " << c.TimeScale;
        EXPECT_LT(at, LoadingScreen::Delay + c.Frame + 1e-4) << "scale " << c.TimeScale;
        EXPECT_EQ(w.GetApplication().TargetFrameRate(), 60);
    }
}

TEST_F(Flow, ALoadingScreenWithABadIndexLogsAndStays) {
    // The build list has indices 0 to 2, so 9 names no scene.
    fill[0] = [](Engine::Scene& s) { s.CreateObject("Loader").AddComponent<LoadingScreen>().SceneToLoad = 9; };
    ASSERT_TRUE(world.LoadSceneNow(0));
    Engine::LogCapture log;
    // 30 frames of 0.1 s make 3 s, well past the delay, so the failed load has had its turn.
    RunUntilLeaving(0, 0.1f, 30);
    EXPECT_EQ(Active(), 0);
    // Exactly one error shows that the load is not tried again on each later frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
}

TEST_F(Flow, ASceneButtonOpensItsScene) {
    fill[1] = [](Engine::Scene& s) {
        auto& o = s.CreateObject("Play");
        // The button sits on the same object as the loader, which is where the loader expects it;
        // the next test leaves it out.
        o.AddComponent<Engine::Button>();
        o.AddComponent<LoadSceneOnClick>().SceneIndex = 2;
    };
    ASSERT_TRUE(world.LoadSceneNow(1));
    world.FindFirst<Engine::Button>()->Press();
    // The scene change is checked after a full frame, so the test does not depend on the press
    // switching scenes at once.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), 2);
}

TEST_F(Flow, ASceneButtonWithoutAButtonWarns) {
    // Capture has to start before the load, because the warning comes while the scene is being set
    // up.
    Engine::LogCapture log;
    fill[1] = [](Engine::Scene& s) { s.CreateObject("Play").AddComponent<LoadSceneOnClick>(); };
    ASSERT_TRUE(world.LoadSceneNow(1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(Flow, TheFrameRateCapIsSetAtSetUp) {
    // TargetFps is assigned after the component is added but still inside the builder, so the cap
    // has to be read later than that.
    fill[0] = [](Engine::Scene& s) { s.CreateObject("Cap").AddComponent<FpsLimiter>().TargetFps = 30; };
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_EQ(world.GetApplication().TargetFrameRate(), 30);
}

TEST_F(Flow, TheStartUpObjectKeepsItsFirstCopyAcrossLoads) {
    fill[0] = [](Engine::Scene& s) { s.CreateObject("SDK").AddComponent<SDKInitialize>(); };
    // Scene 2 brings a second copy of the same object, as returning to a start-up scene would.
    fill[2] = fill[0];
    ASSERT_TRUE(world.LoadSceneNow(0));
    SDKInitialize* first = SDKInitialize::Instance();
    ASSERT_NE(first, nullptr);
    // This load is requested rather than immediate, so frames must be stepped for it to happen and
    // for the surplus object to go.
    world.LoadScene(2);
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(SDKInitialize::Instance(), first);
    EXPECT_EQ(world.FindAll<SDKInitialize>().size(), 1u) << "the copy in the new scene removed its object";
    // The first copy lives in the survivor scene, which is why unloading scene 0 did not take it
    // along.
    EXPECT_EQ(first->Owner().GetScene(), &world.SurvivorScene());
}

TEST_F(Flow, HidingTheGameStopsGameTimeAndPhysicsAndShowingItRestoresScaleOne) {
    fill[0] = [](Engine::Scene& s) { s.CreateObject("SDK").AddComponent<SDKInitialize>(); };
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.Step(1.0f / 60.0f);  // the time-scale manager works on the world being stepped
    SDKInitialize& sdk = *SDKInitialize::Instance();
    // A scale other than 1 shows that showing the game again sets 1 and does not bring back the
    // earlier value.
    world.GetTime().SetTimeScale(0.5f);
    sdk.OnGameVisibilityChanged(false);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
    // The physics step goes to zero together with the scale and must come back to 0.02 below.
    EXPECT_EQ(world.GetTime().FixedDeltaTime(), 0.0f);
    const double gameTime = world.GetTime().GameTime();
    world.Step(0.1f);
    // Compared exactly: at scale 0 a frame adds nothing at all to game time.
    EXPECT_EQ(world.GetTime().GameTime(), gameTime);
    sdk.OnGameVisibilityChanged(true);
    EXPECT_EQ(world.GetTime().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(world.GetTime().FixedDeltaTime(), 0.02f);
}

// Where routers stand before the guarded one arrives, and what is left afterwards.
TEST_F(Flow, TheRouterGuardRemovesANewcomerOnlyWhenAnotherRouterWillSurvive) {
    // The router goes on before its guard, so the guard finds it on its own object.
    auto guarded = [](Engine::Scene& s, const char* name) {
        auto& o = s.CreateObject(name);
        o.AddComponent<Engine::EventSystem>();
        o.AddComponent<SafeEventSystem>();
    };
    // RoutersLeft counts what remains after the load. Two newcomers both stay, as neither is kept
    // across loads; with an outgoing router the newcomer stays, because the old one leaves with
    // its scene; with a survivor the newcomer goes.
    struct Case {
        const char* Name;
        bool Survivor;         // a router kept across loads exists
        bool OutgoingRouter;   // the scene being replaced has a guarded router
        int NewcomersInScene;  // guarded routers in the scene being loaded
        size_t RoutersLeft;
        bool SurvivorRoutes;  // the router left routing is the survivor
    };
    const Case cases[] = {
        {"alone", false, false, 1, 1, false},
        {"with a survivor", true, false, 1, 1, true},
        {"two newcomers", false, false, 2, 2, false},
        {"outgoing router", false, true, 1, 1, false},
        {"outgoing and survivor", true, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        Engine::World w;
        std::vector<Engine::SceneBuildEntry> list{{"Old",
                                                   [&](Engine::Scene& s) {
                                                       if (c.OutgoingRouter) guarded(s, "OldRouter");
                                                       return true;
                                                   }},
                                                  {"New", [&](Engine::Scene& s) {
                                                       for (int i = 0; i < c.NewcomersInScene; ++i)
                                                           guarded(s, "NewRouter");
                                                       return true;
                                                   }}};
        w.SetBuildList(std::move(list));
        ASSERT_TRUE(w.LoadSceneNow(0));
        Engine::EventSystem* kept = nullptr;
        // Created after the old scene is in place and then marked to be kept, so it is the only
        // router sure to outlive the load.
        if (c.Survivor) {
            auto& o = w.CreateObject("KeptRouter");
            kept = &o.AddComponent<Engine::EventSystem>();
            w.KeepAcrossLoads(o);
        }
        ASSERT_TRUE(w.LoadSceneNow(1));
        // Gives the removal of a rejected newcomer a frame to finish before the routers are
        // counted.
        w.Step(1.0f / 60.0f);
        EXPECT_EQ(w.FindAll<Engine::EventSystem>().size(), c.RoutersLeft) << c.Name;
        if (c.SurvivorRoutes) {
            // A count of one does not say which router is left, so its identity is checked too.
            EXPECT_EQ(Engine::EventSystem::Current(), kept) << c.Name;
        }
    }
}

}  // namespace
