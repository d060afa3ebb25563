// Physics step with contact delivery: static trigger zones on a grid and bodies wandering over
// them, every zone and body counting its contact calls. Reports the whole step and how it
// splits between Bullet's simulation and our layer (sync, write-back, contact scan and delivery).
//
// Goal: 1,000 zones and 100 bodies within 1 ms per step; larger sets should grow about linearly
// (the zone density stays the same, so each body meets about as many zones at every size).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"

using namespace Engine;

namespace {

struct Counter : Component {
    long Calls = 0;
    void OnOverlapBegin(Collider&) override { ++Calls; }
    void OnOverlapStay(Collider&) override { ++Calls; }
    void OnOverlapEnd(Collider&) override { ++Calls; }
    void OnHitBegin(const Collision&) override { ++Calls; }
    void OnHitStay(const Collision&) override { ++Calls; }
};

constexpr float Spacing = 4.0f;  // metres between zone centres; zones are 2 m boxes
constexpr float Step = 0.02f;

struct Arena {
    World world;
    Scene& scene = world.CreateScene("Bench");
    PhysicsWorld& physics = Physics::Of(world);
    std::vector<Rigidbody*> bodies;
    float size = 0.0f;

    Arena(int zones, int bodyCount) {
        physics.SetGravity({0, 0, 0});
        // The arena holds ten zone cells per body, with or without the zones in them.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(std::max(zones, bodyCount * 10)))));
        size = static_cast<float>(side) * Spacing;
        for (int i = 0; i < zones; ++i) {
            SceneObject& zone = scene.CreateObject("Zone");
            zone.GetTransform().SetPosition({static_cast<float>(i % side) * Spacing, 0, static_cast<float>(i / side) * Spacing});
            zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
            zone.AddComponent<Counter>();
        }
        Random::InitState(1234);
        for (int i = 0; i < bodyCount; ++i) {
            SceneObject& mover = scene.CreateObject("Mover");
            mover.GetTransform().SetPosition({Random::Range(0.0f, size), 0, Random::Range(0.0f, size)});
            mover.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.5f});
            auto& body = mover.AddComponent<Rigidbody>(Rigidbody::Def{.UseGravity = false, .Constraints = FreezeRotation});
            mover.AddComponent<Counter>();
            const float angle = Random::Range(0.0f, 6.2831853f);
            body.SetVelocity({3.0f * std::cos(angle), 0, 3.0f * std::sin(angle)});
            bodies.push_back(&body);
        }
    }

    // Bodies bounce off the arena's edges, as game code would keep them in.
    void KeepInside() {
        for (Rigidbody* b : bodies) {
            const Vector3 p = b->Position();
            Vector3 v = b->Velocity();
            if ((p.x < -2.0f && v.x < 0) || (p.x > size && v.x > 0)) v.x = -v.x;
            if ((p.z < -2.0f && v.z < 0) || (p.z > size && v.z > 0)) v.z = -v.z;
            if (v != b->Velocity()) b->SetVelocity(v);
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 50; ++i) arena.physics.PhysicsStep(arena.world, Step);  // settle the pairs
    double simulation = 0.0, overhead = 0.0, contacts = 0.0, pairs = 0.0;
    for (auto _ : state) {
        arena.KeepInside();
        arena.physics.PhysicsStep(arena.world, Step);
        simulation += arena.physics.LastSimulationSeconds();
        overhead += arena.physics.LastOverheadSeconds();
        contacts += arena.physics.LastContactSeconds();
        pairs += static_cast<double>(arena.physics.ContactPairCount());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bullet_us"] = simulation / n * 1e6;
    state.counters["ours_us"] = overhead / n * 1e6;
    state.counters["contacts_us"] = contacts / n * 1e6;
    state.counters["ours_pct_of_bullet"] = simulation > 0 ? overhead / simulation * 100.0 : 0.0;
    state.counters["pairs"] = pairs / n;
    state.counters["us_per_1k_objects"] =
        (simulation + overhead) / n * 1e6 / (static_cast<double>(state.range(0) + state.range(1)) / 1000.0);
}

// Frame-loop overhead on top: the same arena stepped through World::Step (one step per frame).
void BM_WorldFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 50; ++i) arena.world.Step(Step);
    for (auto _ : state) {
        arena.KeepInside();
        arena.world.Step(Step);
    }
}

}  // namespace

BENCHMARK(BM_PhysicsStep)
    ->Args({1000, 100})
    ->Args({3000, 300})
    ->Args({10000, 1000})
    ->Args({20000, 2000})
    ->Args({10000, 100})  // zones alone grow the cost little
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrame)->Args({1000, 100})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
