/*
 * Follows the target, then leaves the rotation to RotatorStep, which starts from the angles it
 * reads off the camera and writes its latest pitch into xValue and offsetLerping.
 */
#include "camera/behaviours/FollowRotatorCamera.h"

#include "camera/detail/RotatorStep.h"

void FollowRotatorCamera::UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                                       float deltaTime) {
    if (!target || !pivot) return;
    PivotStep(*pivot, followSpeed, deltaTime);
    FollowStep(camera, *target, followSpeed, deltaTime);
    CameraDetail::RotatorStep(camera, rotateOffset, rotateSpeed, angleLerpSpeed, deltaTime, offsetLerping, xValue);
    UpdateFOV(camera);
}
