#pragma once
// Types shared by the ray and overlap queries.
#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // the world's QueriesHitTriggers setting (default true)
    Ignore = 1,
    Collide = 2,
};

struct RaycastHit {
    Collider* HitCollider = nullptr;  // valid until the collider is destroyed
    Vector3 Point{};                  // world position of the hit
    Vector3 Normal{};                 // unit surface normal at the hit
    float Distance = 0.0f;            // metres from the ray's origin

    Rigidbody* HitRigidbody() const;
};

}  // namespace Engine
