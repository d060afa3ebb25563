/*
 * Orbits behind the target by easing heading and height separately, building the position from the
 * two and aiming last.
 */
#include "camera/behaviours/SmoothCameraRotate.h"

#include "camera/detail/FrameDelta.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Scalar.h"

void SmoothCameraRotate::UpdateCamera(Engine::Transform* target, Engine::Transform& camera,
                                      Engine::Transform* /*pivot*/, float /*deltaTime*/) {
    if (!target) return;
    // Orbiting always runs on the frame delta, whichever loop drives the rig.
    const float frameDelta = CameraDetail::FrameDelta(camera);
    const Engine::Vector3 targetPosition = target->Position();

    const float wantedAngle = target->EulerAngles().y;
    const float wantedHeight = targetPosition.y + height;
    float currentAngle = camera.EulerAngles().y;
    float currentHeight = camera.Position().y;

    // The heading takes the shorter way round (350 -> 10 passes through 0).
    currentAngle += Engine::DeltaAngle(currentAngle, wantedAngle) * Engine::Clamp01(rotationDamping * frameDelta);
    // From 0 towards 5 with a damping of 2 and a frame delta of 0.02, the share is 0.04 and the
    // height rises by 0.2.
    currentHeight = Engine::Lerp(currentHeight, wantedHeight, heightDamping * frameDelta);

    // Only the heading enters this rotation, so the offset stays level and distance is measured
    // horizontally.
    Engine::Vector3 position =
        targetPosition - Engine::Quaternion::Euler(0.0f, currentAngle, 0.0f) * Engine::Vector3::Forward() * distance;
    // Replaces the target's own height, which the subtraction left in y.
    position.y = currentHeight;
    camera.SetPosition(position);
    // Comes after the move, so the aim is taken from the new position.
    camera.LookAt(targetPosition);
}
