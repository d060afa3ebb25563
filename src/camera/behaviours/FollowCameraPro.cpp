/*
 * Turns towards the target's own rotation, not its position, with lookOffset applied on top; this
 * turn runs on the frame delta, not deltaTime.
 */
#include "camera/behaviours/FollowCameraPro.h"

#include "camera/Utility.h"
#include "platform/core/Transform.h"

void FollowCameraPro::UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                                   float deltaTime) {
    if (!target || !pivot) return;
    PivotStep(*pivot, followSpeed, deltaTime);
    FollowStep(camera, *target, followSpeed, deltaTime);
    Utility::FollowRotation(camera, *target, lookOffset, lookSpeed);
    UpdateFOV(camera);
}
