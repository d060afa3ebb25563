#include "camera/BaseCameraState.h"

#include "camera/detail/FrameDelta.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Scalar.h"
#include "platform/render/Camera.h"

Engine::Camera* BaseCameraState::CachedCamera() const { return cam.Get(); }

void BaseCameraState::UpdateFOV(Engine::Transform& camera) {
    if (!cam && camera.HasOwner()) cam = camera.Owner().GetComponentInChildren<Engine::Camera>();
    Engine::Camera* view = cam.Get();
    if (!view) return;  // a rig without a camera has no field of view to ease

    currentFOV = view->FieldOfView;
    const float goal = changeFOV ? targetFOV : deafultFOV;
    const float rate = changeFOV ? fOVChangeSpeed : defaultFOVChangeSpeed;
    const float t = Engine::Clamp01(rate * CameraDetail::FrameDelta(camera));
    currentFOV = currentFOV + (goal - currentFOV) * t;
    view->FieldOfView = currentFOV;
}

void BaseCameraState::PivotStep(Engine::Transform& pivot, float followSpeed, float deltaTime) const {
    pivot.SetLocalPosition(Engine::Vector3::Lerp(pivot.LocalPosition(), posOffset, followSpeed * deltaTime));
}

void BaseCameraState::FollowStep(Engine::Transform& rig, const Engine::Transform& target, float followSpeed,
                                 float deltaTime) {
    rig.SetPosition(Engine::Vector3::Lerp(rig.Position(), target.Position(), followSpeed * deltaTime));
}
