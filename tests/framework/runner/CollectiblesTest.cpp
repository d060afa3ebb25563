// Collectibles and obstacles: one event and one effect per touch, pooled copies that come back,
// the runner's contact side, hover and spin.
#include <gtest/gtest.h>

#include <memory>

#include "framework/binding/GameEvent.h"
#include "framework/runner/CollectibleCore.h"
#include "framework/runner/ObstacleCore.h"
#include "framework/runner/RunnerContacts.h"
#include "platform/animation/ContinuousRotation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace Engine;
using namespace Brindle::Scripts;
using ScriptableEvent::GameEvent;

namespace {

// Shared set-up for the collectible and obstacle tests: a world, an event whose listener counts
// into Raised, and an effect template. The listener's callback captures this, so a Fixture has to
// stay where it was constructed.
struct Fixture {
    Testing::TestWorld Tw;
    GameEvent Event;
    int Raised = 0;
    std::unique_ptr<Template> Fx;
    SceneObject* Listener = nullptr;

    // The listener is configured while inactive, so its event and response are both set by the
    // time it is switched on.
    Fixture() {
        Event.Name = "Collected";
        auto root = std::make_unique<SceneObject>("Sparkle");
        Fx = std::make_unique<Template>("Sparkle", std::move(root));
        Listener = &Tw.Create("Listener");
        Listener->SetActive(false);
        auto& l = Listener->AddComponent<ScriptableEvent::GameEventListener>();
        l.Event = &Event;
        l.Response.AddListener([this] { ++Raised; });
        Listener->SetActive(true);
    }
    // Spawned copies of the effect template in the world.
    size_t Effects() {
        size_t n = 0;
        Tw.World().VisitObjects([&](SceneObject& o) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test: a copy named "Sparkle" plus some suffix counts, a name with
            // "Sparkle" further in does not.
            if (o.Name.rfind("Sparkle", 0) == 0) ++n;
            return true;
        });
        return n;
    }
};

// The second OnCollide must change nothing: the event count, the effect count and the hidden state
// are those of a single touch.
TEST(Collectibles, ATouchRaisesOnceSpawnsOneEffectAndHides) {
    Fixture f;
    SceneObject& coin = f.Tw.Create("Coin");
    coin.GetTransform().SetPosition({1, 0, 2});
    auto& c = coin.AddComponent<Collectibles::BasicCollectible>();
    c.CollectFx = f.Fx.get();
    c.CollectedEvent = &f.Event;
    // Effects are compared with a count taken beforehand, so the result does not depend on what
    // the world held before the touch.
    const size_t before = f.Effects();
    c.OnCollide();
    c.OnCollide();
    EXPECT_EQ(f.Raised, 1);
    EXPECT_EQ(f.Effects(), before + 1);
    EXPECT_FALSE(coin.ActiveSelf());
}

TEST(Collectibles, StayingVisibleStillIgnoresLaterTouchesAndNoEffectIsFine) {
    Fixture f;
    SceneObject& gem = f.Tw.Create("Gem");
    auto& c = gem.AddComponent<Collectibles::BasicCollectible>();
    // With hiding switched off the object stays active, so the second touch can be stopped only by
    // the collected state itself.
    c.DisableOnCollect = false;
    c.CollectedEvent = &f.Event;
    const size_t before = f.Effects();
    c.OnCollide();
    c.OnCollide();
    EXPECT_TRUE(gem.ActiveSelf());
    EXPECT_EQ(f.Raised, 1);
    EXPECT_EQ(f.Effects(), before);  // no effect template: nothing spawned

    SceneObject& silent = f.Tw.Create("Silent");
    auto& noEvent = silent.AddComponent<Collectibles::BasicCollectible>();
    noEvent.OnCollide();  // no event set: the touch still completes
    EXPECT_TRUE(noEvent.IsCollected());
    EXPECT_FALSE(silent.ActiveSelf());
}

// Collects a copy, returns it to the pool and collects it again. This holds only if reuse clears
// the collected state and makes the object active again.
TEST(Collectibles, APooledCopyCanBeCollectedAgainAfterReuse) {
    Fixture f;
    Template coinTemplate("Coin", std::make_unique<SceneObject>("Coin"));
    // The event is set on the template's root, and the spawned copy must carry it for its touches
    // to be counted.
    coinTemplate.Root().AddComponent<Collectibles::BasicCollectible>().CollectedEvent = &f.Event;
    SceneObject& copy = f.Tw.World().Pool().Spawn(coinTemplate.Root());
    copy.GetComponent<Collectibles::BasicCollectible>()->OnCollide();
    f.Tw.World().Pool().Despawn(copy);
    SceneObject& again = f.Tw.World().Pool().Spawn(coinTemplate.Root());
    // Without this the test could pass on a newly made copy, which would say nothing about state
    // being reset.
    ASSERT_EQ(&again, &copy);  // the same object, reused
    again.GetComponent<Collectibles::BasicCollectible>()->OnCollide();
    EXPECT_EQ(f.Raised, 2);
}

// An obstacle differs from a collectible in staying active after its touch. Its harmless flag is
// what blocks the second hit, and spawning from the pool must clear it.
TEST(Obstacles, HitOnceThenHarmlessUntilReused) {
    Fixture f;
    Template wallTemplate("Wall", std::make_unique<SceneObject>("Wall"));
    auto& proto = wallTemplate.Root().AddComponent<Obstacles::BasicObstacle>();
    proto.HitEvent = &f.Event;
    proto.HitFx = f.Fx.get();
    SceneObject& wall = f.Tw.World().Pool().Spawn(wallTemplate.Root());
    // This pointer is read again after the despawn and respawn, so the last check relies on the
    // pool handing back the same object.
    auto* o = wall.GetComponent<Obstacles::BasicObstacle>();
    const size_t before = f.Effects();
    o->OnCollide();
    o->OnCollide();
    EXPECT_EQ(f.Raised, 1);
    EXPECT_TRUE(o->IsHarmless());
    EXPECT_TRUE(wall.ActiveSelf());  // obstacles stay
    EXPECT_EQ(f.Effects(), before + 1);
    f.Tw.World().Pool().Despawn(wall);
    f.Tw.World().Pool().Spawn(wallTemplate.Root());
    EXPECT_FALSE(o->IsHarmless());
}

TEST(Obstacles, WithoutAHitEventItStillPlaysItsEffectAndTurnsHarmless) {
    Fixture f;
    // Set up before the touch so that an error logged for the unset HitEvent would be counted.
    Engine::LogCapture log;
    SceneObject& wall = f.Tw.Create("Wall");
    auto& o = wall.AddComponent<Obstacles::BasicObstacle>();
    o.HitFx = f.Fx.get();
    const size_t before = f.Effects();
    o.OnCollide();
    EXPECT_TRUE(o.IsHarmless());
    EXPECT_EQ(f.Effects(), before + 1);
    EXPECT_EQ(f.Raised, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Goes through real physics contacts instead of calling OnCollide directly: a kinematic runner
// with RunnerContacts is moved through a trigger.
TEST(Collectibles, TheRunnerCollectsWhatItRunsInto) {
    Fixture f;
    Physics::Of(f.Tw.World()).SetGravity({0, 0, 0});
    SceneObject& coin = f.Tw.Create("Coin");
    coin.GetTransform().SetPosition({0, 0, 3});
    coin.AddComponent<SphereCollider>().SetIsTrigger(true);
    coin.AddComponent<Collectibles::BasicCollectible>().CollectedEvent = &f.Event;

    SceneObject& runner = f.Tw.Create("Runner");
    runner.AddComponent<CapsuleCollider>();
    auto& body = runner.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    runner.AddComponent<ColliderSystem::RunnerContacts>();
    // The runner goes from z = 0 to 5.9 in steps of 0.1 and reaches the coin's centre at i = 30.
    // Small steps make it overlap the trigger for several steps, and still one event is expected.
    for (int i = 0; i < 60; ++i) {
        runner.GetTransform().SetPosition({0, 0, 0.1f * static_cast<float>(i)});
        f.Tw.Step(1, 0.02f);
    }
    EXPECT_EQ(f.Raised, 1);
    EXPECT_FALSE(coin.ActiveSelf());
}

TEST(Collectibles, HoversAndSpinsItsModel) {
    Fixture f;
    SceneObject& coin = f.Tw.Create("Coin");
    SceneObject& model = coin.CreateChild("Model");
    // Hover and spin are configured while the coin is inactive, so they are complete when it is
    // activated.
    coin.SetActive(false);
    auto& c = coin.AddComponent<Collectibles::BasicCollectible>();
    c.Model = &model.GetTransform();
    c.HoverEffect = true;
    c.HoverDistance = 0.5f;
    c.HoverDuration = 1.0f;
    c.Rotation = true;
    c.RotationSpeed = 90.0f;
    coin.SetActive(true);
    // HoverDuration is the time of one direction, not of the full cycle: 60 steps bring the model
    // up by 0.5 and the next 60 bring it back to 0.
    f.Tw.Step(60);  // one half cycle up
    EXPECT_NEAR(model.GetTransform().LocalPosition().y, 0.5f, 0.02f);
    f.Tw.Step(60);  // and back down
    EXPECT_NEAR(model.GetTransform().LocalPosition().y, 0.0f, 0.02f);
    // The spin is done by a ContinuousRotation on the model, not on the coin. A speed of 90
    // becomes 90 degrees a second about the world's y axis.
    auto* spin = model.GetComponent<ContinuousRotation>();
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->RotationSpace, Space::World);
    EXPECT_EQ(spin->DegreesPerSecond, (Vector3{0, 90, 0}));
}

}  // namespace
