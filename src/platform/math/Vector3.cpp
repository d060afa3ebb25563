/*
 * Holds the vector operations that need trigonometry or several steps: the angle between vectors,
 * spring damping and spherical interpolation. Slerp uses Angle and a quaternion to turn the
 * direction, then blends the length separately. DampTowards carries its motion between calls only
 * in the caller's velocity.
 */
#include "platform/math/Vector3.h"

#include <algorithm>

#include "platform/math/PortableMath.h"
#include "platform/math/Quaternion.h"

namespace Engine {

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where Acos would return NaN.
    float dot = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Engine::PortableMath::Acos(dot) * Engine::RadToDeg;
}

Vector3 Vector3::DampTowards(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    // Limits the length of the whole offset rather than each axis, so the direction of travel is
    // kept.
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    // Never overshoot the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : Zero();
    }
    return output;
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Engine::Clamp01(t);
    float la = a.Magnitude(), lb = b.Magnitude();
    // A near-zero vector has no usable direction to turn from or towards.
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float angle = Angle(na, nb);
    Vector3 axis = Cross(na, nb);
    // Parallel or opposite vectors define no rotation axis, so these are blended in a straight
    // line.
    if (axis.SqrMagnitude() < 1e-12f) return LerpUnclamped(a, b, t);
    Vector3 dir = Quaternion::AngleAxis(angle * t, axis) * na;
    return dir * Engine::LerpUnclamped(la, lb, t);
}

}  // namespace Engine
