/*
 * Implements the two vector helpers that involve a choice of case.
 */
#include "framework/app/Extensions.h"

namespace Brindle::Scripts::Extensions {

Engine::Vector3 Vector3Extensions::DirectionTo(Engine::Vector3 v, Engine::Vector3 target) {
    const Engine::Vector3 d = target - v;
    const float distance = d.Magnitude();
    // Keeps the division below away from zero. An offset of (0, 3, 4) has length 5 and gives (0,
    // 0.6, 0.8).
    if (distance <= 0.00001f) return Engine::Vector3::Zero();
    return d / distance;
}

Engine::Vector2 Vector3Extensions::ToVector2(Engine::Vector3 v, VectorPlane plane) {
    if (plane == VectorPlane::XY) return {v.x, v.y};
    return {v.x, v.z};
}

}  // namespace Brindle::Scripts::Extensions
