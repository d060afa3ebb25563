/*
 * Looks at the target only after the follow step, so the direction starts from where that step
 * left the camera; the turn uses the frame delta, not deltaTime.
 */
#include "camera/behaviours/FollowCamera.h"

#include "camera/Utility.h"
#include "platform/core/Transform.h"

void FollowCamera::UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                                float deltaTime) {
    if (!target || !pivot) return;
    PivotStep(*pivot, followSpeed, deltaTime);
    FollowStep(camera, *target, followSpeed, deltaTime);
    Utility::LookAt(camera, *target, lookOffset, lookSpeed, Utility::Axis::Y);
    UpdateFOV(camera);
}
