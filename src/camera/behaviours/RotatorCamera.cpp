/*
 * Rotates the camera in place through RotatorStep; target and pivot are unused, so it runs even
 * when both are null.
 */
#include "camera/behaviours/RotatorCamera.h"

#include "camera/detail/RotatorStep.h"

void RotatorCamera::UpdateCamera(Engine::Transform* /*target*/, Engine::Transform& camera, Engine::Transform* /*pivot*/,
                                 float deltaTime) {
    CameraDetail::RotatorStep(camera, rotateOffset, rotateSpeed, angleLerpSpeed, deltaTime, offsetLerping, xValue);
    UpdateFOV(camera);
}
