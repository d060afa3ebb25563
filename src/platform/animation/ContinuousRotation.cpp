/*
 * Turns the object by its per-axis rate times the frame's time, skipping the transform when either
 * is exactly zero.
 */
#include "platform/animation/ContinuousRotation.h"

#include "platform/core/World.h"

namespace Engine {

void ContinuousRotation::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (dt == 0.0f || DegreesPerSecond == Vector3{}) return;
    GetTransform().Rotate(DegreesPerSecond * dt, RotationSpace);
}

}  // namespace Engine
