/*
 * Eases the camera towards the target's whole rotation, roll included, by lookSpeed times the
 * deltaTime passed in: 10 at 0.02 seconds gives a share of 0.2.
 */
#include "camera/behaviours/FollowCameraRotation.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

void FollowCameraRotation::UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                                        float deltaTime) {
    if (!target || !pivot) return;
    PivotStep(*pivot, followSpeed, deltaTime);
    FollowStep(camera, *target, followSpeed, deltaTime);
    camera.SetRotation(Engine::Quaternion::Slerp(camera.Rotation(), target->Rotation(), lookSpeed * deltaTime));
    UpdateFOV(camera);
}
