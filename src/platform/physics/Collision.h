#pragma once
// What a solid contact handler receives: the other collider and its body, the relative velocity
// and up to MaxContacts contact points, all seen from the receiving side.
#include "platform/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vector3 Point{};       // world position on the other collider's surface
    Vector3 Normal{};      // unit, from the other collider towards this one
    float Separation = 0;  // metres; negative while the two overlap
};

struct Collision {
    static constexpr int MaxContacts = 8;

    Collider* ThisCollider = nullptr;     // the receiving side's collider
    Collider* OtherCollider = nullptr;    // never null during a call
    Rigidbody* OtherRigidbody = nullptr;  // null when the other collider is static
    // Velocity of the other body relative to this one (other - this) before the step, m/s.
    Vector3 RelativeVelocity{};
    // Total impulse the solver applied on this side in the step, N*s (zero on exit).
    Vector3 Impulse{};
    int ContactCount = 0;  // 0 on exit
    ContactPoint Contacts[MaxContacts]{};

    // The other collider's object.
    SceneObject& OtherObject() const;
};

}  // namespace Engine
