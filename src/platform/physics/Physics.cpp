/*
 * Lets code with no world at hand reach the physics of whichever world is current. The static
 * calls look that world up through Current() each time and forward to its PhysicsWorld, so they
 * keep no state and follow a change of current world at the next call. When Current() gives null,
 * each falls back to a neutral answer: a zero vector, false, 0, an empty list, or doing nothing.
 * The two collision helpers at the top only read links already stored in a contact or hit.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Engine {

SceneObject& Collision::OtherObject() const { return OtherCollider->Owner(); }

// A RaycastHit without a collider gives null here instead of dereferencing it.
Rigidbody* RaycastHit::HitRigidbody() const { return HitCollider ? HitCollider->AttachedRigidbody() : nullptr; }

PhysicsWorld& Physics::Of(World& world) { return world.OwnedSystem<PhysicsWorld>(); }

PhysicsWorld* Physics::Current() {
    World* world = World::Current();
    if (!world) {
        Log::Error("Physics used with no world running");
        return nullptr;
    }
    return &Of(*world);
}

Vector3 Physics::Gravity() {
    PhysicsWorld* p = Current();
    return p ? p->Gravity() : Vector3::Zero();
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsWorld* p = Current()) p->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* p = Current()) p->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* p = Current();
    return p && p->GetIgnoreLayerCollision(layerA, layerB);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p ? p->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}

// With no current world, `hit` is left as the caller passed it, so read it only after a true
// result.
bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                      RaycastHit& hit) {
    PhysicsWorld* p = Current();
    return p && p->Raycast(ray, maxDistance, layerMask, triggers, hit);
}

// Same query with the arguments reordered, which lets the trailing ones have defaults.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* p = Current();
    return p ? p->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

}  // namespace Engine
