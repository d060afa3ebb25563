// Handles, logging, assets, the object pool and scripted input.
#include <gtest/gtest.h>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

using namespace Engine;

// Exercises small engine services through what a caller can observe after each call: whether a
// handle still reads, what was logged, how often a hook ran, which object came back. The pool and
// input tests work inside a TestWorld, where Step carries out a frame between the change and the
// check. The others construct their subject directly. Where messages matter, a LogCapture is made
// first, so that it is listening before the calls that log.
TEST(Ref, ReadsEmptyAfterTargetDiesEvenWhenTheSlotIsReused) {
    auto a = std::make_unique<Asset>("a");
    Ref<Asset> ref(a.get());
    EXPECT_EQ(ref.Get(), a.get());
    a.reset();
    auto b = std::make_unique<Asset>("b");  // likely takes the freed slot
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.WasDestroyed());
    // A handle that was never set is also empty, but WasDestroyed stays false, which tells "never
    // had a target" from "lost its target".
    EXPECT_FALSE(Ref<Asset>());
    EXPECT_FALSE(Ref<Asset>().WasDestroyed());
}

TEST(Log, CaptureSeesLevelsAndContext) {
    LogCapture log;
    Asset ctx("ctx");
    Log::Info("hello");
    Log::Warning("careful", &ctx);
    Log::Error("bad");
    // This must be an ASSERT: the next check indexes the second line and would read out of range
    // if the list were short.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[1].Context, "ctx");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("care"));
}

TEST(Assets, EnableHookRunsOnLoadForPlayAndNamesAreUnique) {
    struct Counting : Asset {
        int Awakes = 0, Enables = 0;
        void Awake() override { ++Awakes; }
        void OnEnable() override { ++Enables; }
    };
    LogCapture log;
    AssetRegistry reg;
    auto* c = reg.Create<Counting>("thing");
    ASSERT_NE(c, nullptr);
    // A taken name yields null and one logged error, and the first asset stays registered, as the
    // later Load shows.
    EXPECT_EQ(reg.Create<Counting>("thing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    reg.EnableAll();
    // The repeated call finds the asset enabled and runs no hook. Only DisableAll followed by
    // EnableAll gives the second OnEnable, while Awake stays at one.
    reg.EnableAll();
    reg.DisableAll();
    reg.EnableAll();
    EXPECT_EQ(c->Awakes, 1);
    EXPECT_EQ(c->Enables, 2);
    EXPECT_EQ(reg.Load<Counting>("thing"), c);
    // The name exists but the type differs, so the look-up fails like a missing name and is
    // logged.
    EXPECT_EQ(reg.Load<Template>("thing"), nullptr);
    EXPECT_TRUE(log.Contains("No resource named"));
}

TEST(ObjectPool, ReusesDespawnedCopiesOfTheSameTemplate) {
    struct PoolProbe : Component, IPoolable {
        int Spawns = 0, Despawns = 0;
        void OnSpawn() override { ++Spawns; }
        void OnDespawn() override { ++Despawns; }
    };
    Testing::TestWorld tw;
    Template coin("Coin");
    coin.Root().AddComponent<PoolProbe>();
    auto& parent = tw.Create("parent");
    ObjectPool& pool = tw.World().Pool();

    SceneObject& first = pool.Spawn(coin.Root(), Vector3{1, 2, 3}, Quaternion::Identity(), &parent.GetTransform());
    EXPECT_EQ(first.Parent(), &parent);
    EXPECT_TRUE(first.ActiveInHierarchy());
    EXPECT_FLOAT_EQ(first.GetTransform().Position().y, 2.0f);
    pool.Despawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_EQ(pool.FreeCount(coin.Root()), 1u);

    SceneObject& second = pool.Spawn(coin.Root(), Vector3{0, 0, 0}, Quaternion::Identity());
    // The same address proves reuse. Its probe kept its counters, so they read two spawns and one
    // despawn.
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.ActiveInHierarchy());
    EXPECT_EQ(second.GetComponent<PoolProbe>()->Spawns, 2);
    EXPECT_EQ(second.GetComponent<PoolProbe>()->Despawns, 1);

    // A destroyed pooled copy is simply not reused.
    pool.Despawn(second);
    tw.World().Destroy(second);
    // The step lets the destruction take effect before the next Spawn. The third copy's address is
    // not compared, since freed memory may be handed out again.
    tw.Step();
    SceneObject& third = pool.Spawn(coin.Root());
    EXPECT_TRUE(third.ActiveInHierarchy());
}

TEST(ObjectPool, ACopyHiddenByGameCodeStillReturnsToThePoolOnce) {
    Testing::TestWorld tw;
    Template coin("Coin");
    ObjectPool& pool = tw.World().Pool();
    SceneObject& copy = pool.Spawn(coin.Root());
    copy.SetActive(false);  // collected: hidden before it is given back
    pool.Despawn(copy);
    pool.Despawn(copy);  // twice: still one free copy
    // Hiding the copy must not pass for returning it, which would leave 0 here, and the second
    // Despawn must not file it twice, which would give 2.
    EXPECT_EQ(pool.FreeCount(coin.Root()), 1u);
    EXPECT_EQ(&pool.Spawn(coin.Root()), &copy);
    EXPECT_TRUE(copy.ActiveSelf());
    EXPECT_EQ(pool.FreeCount(coin.Root()), 0u);
}

TEST(Input, ScriptedFramesThenHeldState) {
    Testing::TestWorld tw;
    InputFrame down;
    down.PointerHeld = down.PointerPressed = true;
    down.PointerPosition = {100, 200};
    down.Joystick = {3.0f, -0.5f};  // out of range: clamped
    down.Press(KeyCode::Space);
    tw.Input().Push(down);
    tw.Step();
    const Input& in = tw.World().GetInput();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_FLOAT_EQ(in.Joystick().x, 1.0f);
    EXPECT_FLOAT_EQ(in.Joystick().y, -0.5f);
    tw.Step();
    // No frame was pushed for this step: the press lasts one frame, while the held state carries
    // over until a release is scripted.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    tw.Input().PushPointerUp({100, 200});
    tw.Step();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(Application, QuitNotifiesOnceAndSettingsHaveTheirDefaults) {
    Application app;
    EXPECT_EQ(app.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(app.TargetFrameRate(), -1);
    app.SetTargetFrameRate(60);
    EXPECT_EQ(app.TargetFrameRate(), 60);
    app.SetTargetFrameRate(0);
    // Zero is not kept as a rate; it reads back as -1, the same value as the default.
    EXPECT_EQ(app.TargetFrameRate(), -1);
    int quits = 0;
    Connection c = app.Quitting.Connect([&] { ++quits; });
    app.Quit();
    app.Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app.QuitRequested());
}
