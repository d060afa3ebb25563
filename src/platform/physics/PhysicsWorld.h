#pragma once
// The physics of one world, on Bullet. It is a WorldSystem owned by the World (see Physics.h
// for how to reach it). Each fixed step, after the FixedUpdate calls, PhysicsStep:
//   1. syncs transforms that moved into the simulation (bodies by Transform::WorldVersion, static
//      colliders as their transforms report changes: nothing is read for those that stay put);
//   2. applies the forces, moves and drag gathered since the last step;
//   3. simulates exactly one step of `step` seconds (no substeps; 0 runs nothing);
//   4. writes simulated poses back to the transforms (of bodies awake in the step; a rotation
//      only when Bullet's changed);
//   5. delivers the step's contacts (below).
//
// Contacts. A pair overlaps in a step when the poses the step starts from (what FixedUpdate saw
// and wrote) overlap; bodies moved by their velocity are therefore seen where they stood at the
// start of the step. Pairs with a trigger give OnOverlapBegin on the first step they overlap,
// OnOverlapStay on every later step they still overlap (also while a body sleeps inside), and
// OnOverlapEnd on the first step they no longer do. Solid pairs (at least one dynamic body) give
// OnHitBegin/Stay/Exit; stays pause while both sides sleep. Two static colliders never
// meet, a trigger needs a body on one side, and kinematic bodies meet only dynamic bodies and
// triggers. Triggers overlap when the shapes interpenetrate; solid pairs touch within 1 cm.
// Each step's exits are delivered first, then enters, then stays, each group in the order the
// pairs began (deterministic); within a trigger pair the trigger's side is told first.
// Delivery goes to every enabled component of both objects and, for colliders on child objects
// of a body, of the body's object too. Handlers may disable and destroy anything: every call is
// re-checked through weak handles, and a pair whose collider left the simulation gets no more
// enter or stay calls.
// A collider that is disabled, deactivated or destroyed while touching something ends its pairs:
// the partner (and the collider's own object, if still enabled) gets the exit once, at once (or,
// during a delivery, later in that same delivery). Pairs that never had their enter delivered end
// silently. Destroying is deferred to the end of the frame, so a destroyed object takes part in
// that frame's remaining steps and its partners get their exits when it goes. Unloading a scene
// ends its pairs; only partners in scenes still loaded (a survivor standing in one of its zones)
// are told.
//
// Layers: a 32 x 32 collision matrix (IgnoreLayerCollision). A body's solid colliders collide as
// its object's layer; triggers and static colliders as their own object's. Queries test each
// collider's own object layer against their mask.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Ray.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/detail/PairIndex.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btManifoldPoint;
class btRigidBody;

namespace Engine {

class Collider;
class Joint;
class Rigidbody;

namespace detail {
struct BulletWorld;
}

class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // m/s^2, default (0, -9.81, 0). Non-finite values are refused (logged).
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    // Collision matrix; every pair of layers collides by default. Layers outside 0..31 are refused.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // What QueryTriggerInteraction::UseGlobal means.
    bool QueriesHitTriggers = true;  // = true
    // Queries first bring moved transforms into the simulation (a scan of the bodies).
    bool AutoSyncTransforms = true;  // = true

    // Colliders overlapping the sphere, in no particular order, written to `results`; returns how
    // many were written (at most results.size(); the rest are dropped). A radius of 0 finds the
    // colliders containing the centre. Non-finite input or a negative radius finds nothing (logged).
    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                      LayerMask layerMask = LayerMask::All(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The first collider the ray hits within maxDistance metres. Colliders the ray starts inside
    // are not hit.
    bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                 RaycastHit& hit);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Engine::Infinity,
                 LayerMask layerMask = LayerMask::All(),
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray, maxDistance, layerMask, triggers, hit);
    }
    // Every collider the ray hits, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Engine::Infinity,
                                       LayerMask layerMask = LayerMask::All(),
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings moved transforms into the simulation now (queries do it themselves by default).
    void SyncTransforms();

    // WorldSystem: one physics step of `step` game seconds.
    void PhysicsStep(World& world, float step) override;

    // Counts for tests, the overlay and benchmarks.
    size_t ColliderCount() const { return _colliders.size(); }
    size_t BodyCount() const { return _bodies.size(); }
    size_t JointCount() const { return _joints.size(); }
    size_t ContactPairCount() const { return _pairIndex.Size(); }
    // Distinct collider shapes in use that equal colliders share (boxes, spheres, capsules).
    size_t SharedShapeCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend struct detail::BulletWorld;

    enum class EventKind : uint8_t { OverlapBegin, OverlapStay, OverlapEnd, HitBegin, HitStay, HitEnd };

    struct PairKey {
        uint64_t A = 0, B = 0;  // instance ids, A < B
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const {
            // Both ids mixed into every bit (the table uses the low bits).
            uint64_t h = k.A * 0x9E3779B97F4A7C15ull ^ k.B;
            h ^= h >> 31;
            h *= 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
            return static_cast<size_t>(h);
        }
    };
    // What delivering to one side of a pair reads, noted when the pair begins, only to prefetch:
    // a stale address costs a wasted fetch, never a read.
    struct SideHints {
        const void* Collider = nullptr;
        const void* Object = nullptr;      // the collider's object
        const void* BodyObject = nullptr;  // its body's object, when another
        const void* Components = nullptr;  // the object's component list
        const void* Others[2] = {};        // its first components besides the transform and collider
        uint64_t ObjectId = 0;             // for the object's handle
    };
    struct PairState {
        PairKey Key;
        Ref<Collider> A, B;  // A is told first: the trigger of a trigger pair, else the lower id
        bool IsTrigger = false;
        bool EnterQueued = false;  // an enter event was made
        bool Delivered = false;    // its delivery began: the pair is owed an exit
        uint32_t SeenStep = 0;
        bool SeenAwake = false;  // at least one side was awake when last seen
        bool Ended = false;      // forgotten; removed from the list at the next compaction
    };
    struct PairHints {
        SideHints A, B;
    };
    // A contact point that counts in this step, resolved to its colliders (GatherContacts' scratch).
    struct Touch {
        Collider* A;  // on the manifold's first object
        Collider* B;
        const btManifoldPoint* Point;
        PairKey Key;
        uint32_t Pair;  // index in the pair list
        bool Trigger;
        bool Awake;   // either object awake
        bool AFirst;  // A has the lower id
    };
    // Contact data is not carried: enters and stays read it from their pair (still in the list when
    // delivered, or the event is dropped), exits have none.
    // One cache line. The pair's prefetch hints are found by its place in the pair list when the
    // event was made, while the list has not been compacted since.
    struct Event {
        EventKind Kind;
        uint32_t Pair;         // index in the pair list when made
        uint32_t HintVersion;  // _pairListVersion when made
        PairKey Key;
        Ref<Collider> A, B;
    };

    // Collider and body membership (called from their hooks).
    void AddCollider(Collider& c);
    // `transformAlive`: false while the collider's object is being freed (its transform went first).
    void RemoveCollider(Collider& c, bool endPairs, bool transformAlive = true);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void RefreshBody(Rigidbody& b);  // settings changed

    // Joints (PhysicsJoints.cpp): membership, constraints built once both bodies are simulated,
    // released before a body goes, breaks reported after the step.
    void AddJoint(Joint& j);
    void RemoveJoint(Joint& j);
    void DropConstraint(Joint& j);
    void ReleaseJointsOf(const btRigidBody* body);
    void DestroyJointsOf(const Rigidbody& body);
    void SyncJoints(float step);
    void CheckBrokenJoints();
    void ReleaseAllJoints();

    // Placement of colliders.
    void Attach(Collider& c);
    void Detach(Collider& c, bool transformAlive = true);
    Rigidbody* FindBody(const Collider& c) const;
    void ReattachSubtree(SceneObject& root);
    void RebuildBody(Rigidbody& b);
    void ApplyBodySettings(Rigidbody& b);
    void PlaceOwnObject(Collider& c);
    void AddOwnObject(Collider& c);  // into Bullet's world, in the broadphase group of its kind
    void FollowBody(Rigidbody& b);
    bool RefreshShape(Collider& c);  // true when the shape was replaced
    void RemoveObject(btCollisionObject* o);
    void RemoveStatic(Collider& c, bool transformAlive);
    void SyncStatic(Collider& c);
    void KeepAwakeForStep(Collider& c);
    void MeetSleepersForStep(Collider& c);  // static colliders new in the broadphase
    void EndFresh(btCollisionObject* o);

    // Step phases.
    void SyncPoses();
    void RefreshLayers();  // an object's layer changed somewhere
    void ApplyPending(float step);
    void PrepareManifolds();
    void WriteBack();
    void GatherContacts();
    void Deliver();
    void DeliverEvent(size_t index);
    // `seen`: the contact as this side sees it (solid pairs), null for triggers.
    // `a`, `b`: the event's colliders when its delivery began; `stamp`: _pairsForgotten + 1 then,
    // for enters and stays (0 for exits).
    struct Delivery {
        Collider* A;
        Collider* B;
        uint64_t Stamp;
    };
    void DeliverSide(SceneObject* object, const Event& e, const Delivery& d, bool fromA, Collision* seen);
    void PrefetchEvent(size_t index, int stage) const;
    void PrefetchPairState(uint32_t pair) const;
    static SideHints HintsFor(const Collider& c);
    Event MakeEvent(EventKind kind, const PairState& s) const;
    void EndPairsOf(const Collider& c, bool deliver);
    void ForgetPair(PairState& s);
    void RemoveEndedPairs();
    void QueueExit(const PairState& s);
    void FlushStructure();  // rebuilds bodies whose colliders changed
    void PrepareQuery();

    // Pair rules shared by the broadphase, narrowphase and contact scan.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool LayersCollide(int a, int b) const { return (_collides[a & 31] >> (b & 31)) & 1u; }
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    bool PassesQuery(const Collider& c, LayerMask mask, QueryTriggerInteraction triggers) const;
    void LogRefused(const char* what, const Object* context) const;

    std::unique_ptr<detail::BulletWorld> _bt;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    uint32_t _collides[LayerCount];

    std::vector<Collider*> _colliders;        // every collider in the simulation
    std::vector<Collider*> _staticColliders;  // colliders with no body
    TransformChanges _staticMoves;            // transforms of static colliders that moved since the last sync
    std::vector<Transform*> _movedStatics;    // scratch: _staticMoves taken
    std::vector<Ref<Collider>> _dirtyShapes;  // settings changed since the last sync
    std::vector<Rigidbody*> _bodies;
    std::vector<Joint*> _joints;
    std::vector<Ref<Joint>> _brokenJoints;  // scratch: joints that broke this step
    std::vector<Ref<Collider>> _woken;      // own objects kept awake for one step (moved, new, re-inserted)

    std::vector<PairState> _pairList;   // touching pairs in the order they began
    std::vector<Collision> _pairData;   // parallel to _pairList: this step's contact, seen from A (solid pairs)
    std::vector<PairHints> _pairHints;  // parallel to _pairList: for the pair's events
    detail::PairIndex<PairKey, PairKeyHash> _pairIndex;  // key -> index in _pairList
    std::vector<Event> _events;                          // the delivery queue
    std::vector<Event> _stays;                           // scratch: this step's stays
    std::vector<Touch> _touches;                         // scratch: this step's touching points
    std::vector<Collider*> _moved;                       // scratch: colliders changing body
    uint32_t _stepIndex = 0;
    // Pairs forgotten so far (ForgetPair). While it stands still during a delivery, the pair being
    // delivered is still known, so both its colliders are still in the simulation.
    uint64_t _pairsForgotten = 0;
    uint32_t _pairListVersion = 0;  // moves on whenever pairs change places in the list
    uint64_t _layerVersion = 0;     // SceneObject::LayerVersion last mirrored
    int _bodyTriggers = 0;          // trigger colliders riding on bodies (they need the broadphase filter)
    bool _rulesChanged = false;     // layers or the layer matrix changed since the last step
    int _delivering = 0;
    bool _boundsStale = false;  // awake objects moved since Bullet last refreshed their bounds
};

}  // namespace Engine
