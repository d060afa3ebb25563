// Physics step with contact delivery: static trigger zones on a grid and bodies wandering over
// them, every zone and body counting its contact calls.
//
// BM_PhysicsStep runs our physics world and, interleaved in the same process, a raw Bullet world
// of the same scene with the same tuning (broadphase, bounds margin, sleeping static triggers,
// trigger points cleared before each step) whose own plain loop scans the touching pairs after
// each step and counts a call on both sides. The ratio is our step over the raw one.
// Goal: our layer costs at most 20 % over raw Bullet (ratio <= 1.2) at 1k+100, 10k+1k and
// 20k+2k zones+bodies, with 0 allocations per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"

#include "AllocationCounter.h"
#include "BenchSupport.h"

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
    std::vector<Collider*> zoneColliders;
    float size = 0.0f;

    Arena(int zones, int bodyCount) {
        physics.SetGravity({0, 0, 0});
        // The arena holds ten zone cells per body, with or without the zones in them.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(std::max(zones, bodyCount * 10)))));
        size = static_cast<float>(side) * Spacing;
        for (int i = 0; i < zones; ++i) {
            SceneObject& zone = scene.CreateObject("Zone");
            zone.GetTransform().SetPosition(
                {static_cast<float>(i % side) * Spacing, 0, static_cast<float>(i / side) * Spacing});
            zoneColliders.push_back(
                &zone.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true}));
            zone.AddComponent<Counter>();
        }
        Random::InitState(1234);
        for (int i = 0; i < bodyCount; ++i) {
            SceneObject& mover = scene.CreateObject("Mover");
            mover.GetTransform().SetPosition({Random::Range(0.0f, size), 0, Random::Range(0.0f, size)});
            mover.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.5f});
            auto& body =
                mover.AddComponent<Rigidbody>(Rigidbody::Def{.UseGravity = false, .Constraints = FreezeRotation});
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

// The same scene straight on Bullet, tuned as our layer tunes it.
struct RawArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape zoneShape{btVector3(1, 1, 1)};
    btSphereShape bodyShape{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> zones;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<long> calls;  // per object: zones first, then bodies
    float size = 0.0f;

    explicit RawArena(const Arena& ours) : size(ours.size) {
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0, 0, 0));
        int index = 0;
        for (const Collider* c : ours.zoneColliders) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&zoneShape);
            const Vector3 p = c->GetTransform().Position();
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->setUserIndex(index++);
            // Static zones never meet each other: filtered in the broadphase by group.
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            o->forceActivationState(ISLAND_SLEEPING);
            zones.push_back(std::move(o));
        }
        for (const Rigidbody* r : ours.bodies) {
            btVector3 inertia(0, 0, 0);
            bodyShape.calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &bodyShape, inertia);
            const Vector3 p = r->Position();
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            auto b = std::make_unique<btRigidBody>(info);
            b->setAngularFactor(btVector3(0, 0, 0));
            b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b->setUserIndex(index++);
            world.addRigidBody(b.get());
            b->setGravity(btVector3(0, 0, 0));
            const Vector3 v = r->Velocity();
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
            bodies.push_back(std::move(b));
        }
        calls.assign(static_cast<size_t>(index), 0);
    }

    void KeepInside() {
        for (auto& b : bodies) {
            const btVector3 p = b->getWorldTransform().getOrigin();
            btVector3 v = b->getLinearVelocity();
            const btVector3 old = v;
            if ((p.x() < -2.0f && v.x() < 0) || (p.x() > size && v.x() > 0)) v.setX(-v.x());
            if ((p.z() < -2.0f && v.z() < 0) || (p.z() > size && v.z() > 0)) v.setZ(-v.z());
            if (v != old) b->setLinearVelocity(v);
        }
    }

    void StepOnce() {
        // Trigger points start empty each step, so the step's own test says whether they overlap
        // (solid pairs keep theirs, as the solver uses them).
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = m->getBody0();
            const btCollisionObject* b = m->getBody1();
            if (m->getNumContacts() > 0 && (!a->hasContactResponse() || !b->hasContactResponse()) &&
                (a->isActive() || b->isActive())) {
                m->clearManifold();
            }
        }
        world.stepSimulation(Step, 0, Step);
        // The plain contact loop: every overlapping pair counts one call on each side.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                if (m->getContactPoint(j).getDistance() > 0.0f) continue;
                ++calls[static_cast<size_t>(m->getBody0()->getUserIndex())];
                ++calls[static_cast<size_t>(m->getBody1()->getUserIndex())];
                break;
            }
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    RawArena raw(arena);
    // Settle the pairs and every list's and pool's capacity (longer for the small scene, whose
    // steps are short).
    const int settle = std::clamp(static_cast<int>(3000000 / (state.range(0) + state.range(1))), 100, 2000);
    for (int i = 0; i < settle; ++i) {
        arena.physics.PhysicsStep(arena.world, Step);
        raw.StepOnce();
    }
    Bench::Split split;
    double pairs = 0.0;
    long long allocations = 0;
    // Blocks of steps, each world in turn, so each runs on a cache it warmed itself (stepping the
    // two worlds one step each in turn would charge each for the other's evictions).
    constexpr int Block = 10;
    for (auto _ : state) {
        const long long before = BenchAlloc::Count();
        split.Measure(state, [&] {
            for (int i = 0; i < Block; ++i) {
                arena.KeepInside();
                arena.physics.PhysicsStep(arena.world, Step);
            }
        });
        allocations += BenchAlloc::Count() - before;
        split.MeasureFloor([&] {
            for (int i = 0; i < Block; ++i) {
                raw.KeepInside();
                raw.StepOnce();
            }
        });
        pairs += static_cast<double>(arena.physics.ContactPairCount());
    }
    const double n = static_cast<double>(state.iterations()) * Block;
    split.Report(state, Block, 1.2);
    state.counters["us_per_1k_objects"] =
        split.Work / n * 1e6 / (static_cast<double>(state.range(0) + state.range(1)) / 1000.0);
    Bench::ReportAllocations(state, allocations, n, true);
    state.counters["pairs"] = pairs / static_cast<double>(state.iterations());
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

// Half a second of blocks however briefly the others run (bench.sh --check): the ratio compares
// the fastest block of each world, and at 20k one block is all a brief run would time, so one
// disturbed block would decide.
BENCHMARK(BM_PhysicsStep)
    ->Args({1000, 100})
    ->Args({10000, 1000})
    ->Args({20000, 2000})
    ->MinTime(0.5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldFrame)->Args({1000, 100})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
