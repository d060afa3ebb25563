// Overlap and ray queries.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"

namespace Engine {

using namespace detail;

namespace {

// Rays longer than this are cut to it, metres (Bullet works in single precision).
constexpr float MaxRayLength = 100000.0f;
// Radius of the probe standing in for a zero-radius sphere, metres.
constexpr float PointProbeRadius = 1e-4f;

}  // namespace

// The layer mask is checked first and applies to solids and triggers alike. A solid collider on an
// accepted layer then always passes. A trigger passes on Collide, or on UseGlobal while
// QueriesHitTriggers is true; any other value leaves it out.
bool PhysicsWorld::PassesQuery(const Collider& c, LayerMask mask, QueryTriggerInteraction triggers) const {
    if (!mask.Contains(c.Owner().Layer())) return false;
    if (!c.IsTrigger()) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && QueriesHitTriggers);
}

// Fills `results` from the front and returns how many entries were written; entries past that
// count keep their old contents. Bad arguments are checked before the empty span, so they are
// logged even when there is no room for results.
int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
    if (!center.IsFinite() || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapSphere refused a non-finite centre or a negative or non-finite radius");
        return 0;
    }
    if (results.empty()) return 0;
    PrepareQuery();

    // A radius of 0 becomes 0.0001 m, so a point query still has a volume to test; 0.5 stays 0.5.
    btSphereShape sphere(std::max(radius, PointProbeRadius));
    // The probe lives on the stack and is never added to the world, so the simulation does not see
    // it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));

    struct Callback final : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld* World = nullptr;
        const btCollisionObject* Probe = nullptr;
        std::span<Collider*> Results;
        LayerMask Mask;
        QueryTriggerInteraction Triggers = QueryTriggerInteraction::UseGlobal;
        int Count = 0;

        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet can report points that are still slightly apart; a positive distance is a
            // gap, while exactly 0 counts as touching.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe may arrive as either object of the pair, so the collider and its child
            // index must both be taken from the opposite side.
            const bool probeFirst = w0->getCollisionObject() == Probe;
            Collider* c = World->ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                            probeFirst ? index1 : index0);
            if (!c || !World->PassesQuery(*c, Mask, Triggers)) return 0;
            // Once the span is full, further colliders are dropped, so a return value equal to its
            // size may mean that more overlapped.
            if (Count >= static_cast<int>(Results.size())) return 0;
            // One collider can report several points, so it is looked up among those already
            // written. Only the first Count entries are searched, because the rest may hold stale
            // pointers from the caller.
            const auto found = Results.first(static_cast<size_t>(Count));
            if (std::find(found.begin(), found.end(), c) != found.end()) return 0;
            Results[static_cast<size_t>(Count++)] = c;
            return 0;
        }
    } callback;
    callback.World = this;
    callback.Probe = &probe;
    callback.Results = results;
    callback.Mask = layerMask;
    callback.Triggers = triggers;
    _bt->World.contactTest(&probe, callback);
    return callback.Count;
}

namespace {

// Every hit along a ray that passes the filter, or only the nearest.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* World = nullptr;
    std::vector<RaycastHit>* All = nullptr;  // null: keep the nearest only
    btVector3 From, To;
    float Length = 0.0f;
    RaycastHit Nearest;
    std::function<Collider*(const btCollisionObject*, int)> Resolve;
    std::function<bool(const Collider&)> Passes;

    // The returned fraction tells Bullet how far along the ray to keep looking. Refused colliders
    // return it unchanged, so a filtered object never hides what lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = Resolve(r.m_collisionObject, child);
        if (!c || !Passes(*c)) return m_closestHitFraction;
        RaycastHit hit;
        hit.HitCollider = c;
        // A local normal needs only the object's rotation: it is a direction, so the position must
        // not be added.
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Normalizing a near-zero vector would divide by almost nothing, so such a normal is
        // passed on as it is.
        hit.Normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
        hit.Point = FromBt(From.lerp(To, r.m_hitFraction));
        // The fraction runs from 0 at From to 1 at To: with Length 50, a fraction of 0.2 gives a
        // distance of 10.
        hit.Distance = r.m_hitFraction * Length;
        if (All) {
            All->push_back(hit);
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        // Hits need not arrive nearest first. After one at 0.6, a hit at 0.3 replaces it and
        // shortens the search, while a later one at 0.5 is ignored. On a tie the first reported
        // stays.
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            // hasHit() tests this pointer, so it has to be set together with Nearest for Raycast
            // to report the hit.
            m_collisionObject = r.m_collisionObject;
            Nearest = hit;
        }
        return m_closestHitFraction;
    }
};

}  // namespace

// Finds the nearest accepted collider; `hit` is written only when the result is true.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                           RaycastHit& hit) {
    // Only NaN is refused for the distance, since infinity is a valid request and the header's
    // default.
    if (!ray.Origin.IsFinite() || !ray.Direction.IsFinite() || std::isnan(maxDistance)) {
        Log::Error("Raycast refused a non-finite ray or distance");
        return false;
    }
    if (!(maxDistance > 0.0f) || ray.Direction == Vector3::Zero()) return false;
    PrepareQuery();
    RayCallback cb;
    cb.World = this;
    // The cut also keeps the end point finite: infinity times a zero direction component would be
    // NaN. An infinite request becomes 100000 m.
    cb.Length = std::min(maxDistance, MaxRayLength);
    cb.From = ToBt(ray.Origin);
    cb.To = ToBt(ray.Origin + ray.Direction * cb.Length);
    cb.Resolve = [this](const btCollisionObject* o, int child) { return ColliderOf(o, child); };
    // Capturing the parameters by reference is fine because rayTest finishes before this call
    // returns.
    cb.Passes = [&](const Collider& c) { return PassesQuery(c, layerMask, triggers); };
    _bt->World.rayTest(cb.From, cb.To, cb);
    if (!cb.hasHit()) return false;
    hit = cb.Nearest;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!ray.Origin.IsFinite() || !ray.Direction.IsFinite() || std::isnan(maxDistance)) {
        Log::Error("RaycastAll refused a non-finite ray or distance");
        return hits;
    }
    if (!(maxDistance > 0.0f) || ray.Direction == Vector3::Zero()) return hits;
    PrepareQuery();
    RayCallback cb;
    cb.World = this;
    // Setting All switches the callback to collecting: the closest fraction then stays at its
    // starting value, so nearer hits do not cut off farther ones.
    cb.All = &hits;
    cb.Length = std::min(maxDistance, MaxRayLength);
    cb.From = ToBt(ray.Origin);
    cb.To = ToBt(ray.Origin + ray.Direction * cb.Length);
    cb.Resolve = [this](const btCollisionObject* o, int child) { return ColliderOf(o, child); };
    cb.Passes = [&](const Collider& c) { return PassesQuery(c, layerMask, triggers); };
    _bt->World.rayTest(cb.From, cb.To, cb);
    // Bullet reports hits in no order of distance, so they are sorted nearest first; hits at equal
    // distance may come in either order. Nothing here merges several hits on one collider.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

}  // namespace Engine
