#pragma once
// The Bullet objects behind one PhysicsWorld, and how our colliders and bodies are tagged on
// Bullet's collision objects (user index = kind, user pointer = the component).
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ContactSolver.h"
#include "platform/physics/detail/ShapeCache.h"

namespace Engine::detail {

enum ObjectKind : int {
    KindNone = 0,
    KindStatic = 1,       // own object of a collider without a body (solid or trigger)
    KindBodyTrigger = 2,  // own object of a trigger collider riding on a body
    KindBody = 3,         // a body's rigid body (its solid colliders are compound children)
};

// Beside the kind: a static collider new in the simulation (or re-inserted) until its first step
// ends. It sleeps from the start, as static colliders do, but the narrowphase looks at its pairs
// with sleeping bodies in that step (see PhysicsWorld::MeetSleepersForStep).
inline constexpr int FreshBit = 1 << 8;
// Beside KindBody: the body simulates one collider's shape, and the user pointer is that collider
// (else the body), so the contact scan finds it without reading the body.
inline constexpr int SingleBit = 1 << 9;

inline ObjectKind KindOf(const btCollisionObject* o) { return static_cast<ObjectKind>(o->getUserIndex() & 0xFF); }
inline bool IsFresh(const btCollisionObject* o) { return (o->getUserIndex() & FreshBit) != 0; }

// User index 3: the handle index of the body an object belongs to (its own for a body's rigid
// body, its body's for a trigger riding on one), 0 for a static collider. The pair rules read it
// instead of the components, so they touch nothing but the two collision objects.
inline int BodyTagOf(const btCollisionObject* o) { return o->getUserIndex3(); }

// Broadphase groups: static colliders are filed apart so that two of them are never paired.
inline constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int StaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// Broadphase: cheap rejections that never change for a pair of collision objects.
struct PairFilter final : btOverlapFilterCallback {
    const PhysicsWorld* Owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Narrowphase: the rules that may change (layers, kinematic state), checked every step.
struct Dispatcher final : btCollisionDispatcher {
    const PhysicsWorld* Owner = nullptr;
    // Every layer collides with every other (the default matrix): the kinds alone decide, read
    // from the collision flags that Bullet's own test reads beside them.
    bool AllLayersCollide = true;
    int FreshStatics = 0;  // objects carrying FreshBit
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

struct BulletWorld {
    ShapeCache Shapes;  // first: outlives every collision object using its shapes
    btDefaultCollisionConfiguration Config;
    Dispatcher Dispatch{&Config};
    btDbvtBroadphase Broadphase;
    ContactSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatch, &Broadphase, &Solver, &Config};
    PairFilter Filter;

    explicit BulletWorld(const PhysicsWorld& owner) {
        Filter.Owner = &owner;
        Dispatch.Owner = &owner;
        // Only awake objects get their bounds refreshed each step; we refresh moved sleepers.
        World.setForceUpdateAllAabbs(false);
        // Broadphase bounds are kept 0.2 m fatter than the shapes (Bullet's default is 0.05 m), so a
        // body walking at game speeds re-files itself in the bounds tree every few steps rather than
        // every step; that tree update was the largest cost with thousands of zones. Process-wide.
        gDbvtMargin = 0.2f;
    }
    // The broadphase filter is needed only while some body carries a trigger of its own (two
    // parts of one body must not pair); otherwise Bullet's own test of the groups, which keeps
    // static colliders apart, says the same without a call per pair.
    void UseBodyPartFilter(bool on) { World.getPairCache()->setOverlapFilterCallback(on ? &Filter : nullptr); }
    // Fixed rules (two static colliders, two parts of one body) and the full rules.
    static bool Broad(const PhysicsWorld& w, const btCollisionObject* a, const btCollisionObject* b);
    static bool Narrow(const PhysicsWorld& w, const btCollisionObject* a, const btCollisionObject* b);
    // The full rules when every layer collides, from the flags alone. Exact for the objects of our
    // colliders and bodies (the only ones in the world): a static collider carries the static flag,
    // a trigger riding on a body the kinematic one, a body the kinematic one exactly while it is
    // kinematic. Two parts of one body never get this far: their pair is refused in the broadphase.
    static bool KindsMeet(const btCollisionObject* a, const btCollisionObject* b) {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

}  // namespace Engine::detail
