#pragma once
// The step shared by the two rotating behaviours: pitch towards rotateOffset.x (a plain number
// interpolation on the 0..360 reading, not the shorter way round) and spin around the vertical
// axis at rotateSpeed degrees per second of frame time.
#include "camera/Utility.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace CameraDetail {

inline void RotatorStep(Engine::Transform& rig, Engine::Vector3 rotateOffset, float rotateSpeed, float angleLerpSpeed,
                        float deltaTime, Engine::Vector3& offsetLerping, float& xValue) {
    const Engine::Vector3 e = rig.LocalEulerAngles();
    xValue = e.x + (rotateOffset.x - e.x) * Engine::Mathf::Clamp01(angleLerpSpeed * deltaTime);
    offsetLerping = {xValue, rotateOffset.y, rotateOffset.z};
    Utility::ObjectRotator(rig, rotateSpeed, Utility::Axis::Y, offsetLerping);
}

}  // namespace CameraDetail
