#pragma once
// The step shared by the two rotating behaviours: pitch towards rotateOffset.x and spin around
// the vertical axis at rotateSpeed degrees per second of frame time.
//
// The pitch eases the shorter way round. The rig's pitch reads back in 0..360, so a plain number
// interpolation would send a rig pitched slightly upwards (reading 350) towards 0 through 175,
// turning it upside down, and a negative rotateOffset.x would never settle.
#include "camera/Utility.h"
#include "platform/core/Transform.h"
#include "platform/math/Scalar.h"

namespace CameraDetail {

inline void RotatorStep(Engine::Transform& rig, Engine::Vector3 rotateOffset, float rotateSpeed, float angleLerpSpeed,
                        float deltaTime, Engine::Vector3& offsetLerping, float& xValue) {
    const Engine::Vector3 e = rig.LocalEulerAngles();
    xValue = e.x + Engine::DeltaAngle(e.x, rotateOffset.x) * Engine::Clamp01(angleLerpSpeed * deltaTime);
    offsetLerping = {xValue, rotateOffset.y, rotateOffset.z};
    Utility::ObjectRotator(rig, rotateSpeed, Utility::Axis::Y, offsetLerping);
}

}  // namespace CameraDetail
