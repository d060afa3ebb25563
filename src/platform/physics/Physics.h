#pragma once
// Public header of the physics module, and the way game code reaches a world's physics:
//   Physics::Of(world)     the PhysicsWorld of a world (made on first use, owned by the world);
//   Physics::Raycast(...)  the same calls on the physics of World::Current(), for game code
//                          that has no world at hand (the engine's static entry points).
// Without a current world the static calls log an error and find nothing.
#include <span>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ScreenRay.h"

namespace Engine {

class Physics {
public:
    static PhysicsWorld& Of(World& world);
    // Of(*World::Current()), or null (logged) when there is no world.
    static PhysicsWorld* Current();

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                             LayerMask layerMask = LayerMask::All(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers,
                        RaycastHit& hit);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Engine::Infinity,
                        LayerMask layerMask = LayerMask::All(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Engine::Infinity,
                                              LayerMask layerMask = LayerMask::All(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();
};

}  // namespace Engine
