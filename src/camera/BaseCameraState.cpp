/*
 * Holds the arithmetic the camera behaviours share: easing the field of view, sliding the pivot
 * and moving the rig after its target. Each step covers a fraction of the remaining gap, speed
 * times delta, so the motion slows as it nears its goal. Results go to the transforms, the camera
 * and the rig's own state.
 */
#include "camera/BaseCameraState.h"

#include "camera/SmoothCamera.h"
#include "camera/detail/FrameDelta.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"

void BaseCameraState::UpdateFOV(Engine::Transform& camera) {
    if (!camera.HasOwner()) return;
    CameraRigState scratch;  // for a transform without a rig: nothing is kept
    SmoothCamera* rigComponent = camera.Owner().GetComponent<SmoothCamera>();
    CameraRigState& rig = rigComponent ? rigComponent->RigState() : scratch;
    if (!rig.cam) rig.cam = camera.Owner().GetComponentInChildren<Engine::Camera>();
    Engine::Camera* view = rig.cam.Get();
    if (!view) return;  // a rig without a camera has no field of view to ease

    rig.currentFOV = view->FieldOfView;
    const float goal = changeFOV ? targetFOV : deafultFOV;
    const float rate = changeFOV ? fOVChangeSpeed : defaultFOVChangeSpeed;
    // Clamped so a long frame lands on the goal instead of overshooting: rate 5 with a 0.3 s frame
    // gives 1.5, cut to 1.
    const float t = Engine::Clamp01(rate * CameraDetail::FrameDelta(camera));
    // From 60 towards 90 with t 0.005, this step gives 60.15.
    rig.currentFOV = rig.currentFOV + (goal - rig.currentFOV) * t;
    view->FieldOfView = rig.currentFOV;
}

void BaseCameraState::PivotStep(Engine::Transform& pivot, float followSpeed, float deltaTime) const {
    pivot.SetLocalPosition(Engine::Vector3::Lerp(pivot.LocalPosition(), posOffset, followSpeed * deltaTime));
}

void BaseCameraState::FollowStep(Engine::Transform& rig, const Engine::Transform& target, float followSpeed,
                                 float deltaTime) {
    rig.SetPosition(Engine::Vector3::Lerp(rig.Position(), target.Position(), followSpeed * deltaTime));
}
