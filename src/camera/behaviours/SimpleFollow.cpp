/*
 * Follows the target but turns to the fixed angles in lookOffset, not towards the target; a null
 * target or pivot skips the whole step, field of view included.
 */
#include "camera/behaviours/SimpleFollow.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

void SimpleFollow::UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                                float deltaTime) {
    if (!target || !pivot) return;
    PivotStep(*pivot, followSpeed, deltaTime);
    FollowStep(camera, *target, followSpeed, deltaTime);
    camera.SetRotation(
        Engine::Quaternion::Slerp(camera.Rotation(), Engine::Quaternion::Euler(lookOffset), lookSpeed * deltaTime));
    UpdateFOV(camera);
}
