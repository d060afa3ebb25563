/*
 * Each LateUpdate fetches the main camera again and combines its rotation with a fixed yaw offset;
 * with no camera the rotation is left as it was.
 */
#include "framework/effects/LookAtCamera.h"

#include "platform/core/World.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

void LookAtCamera::Start() { _mainCamera = Camera::Main(GetWorld()); }

void LookAtCamera::LateUpdate() {
    Camera* cam = Camera::Main(GetWorld());
    if (cam != _mainCamera.Get()) _mainCamera = cam;
    if (!cam) return;
    GetTransform().SetRotation(cam->GetTransform().Rotation() * Quaternion::Euler(0.0f, -1.0f, 0.0f));
}

}  // namespace Brindle::Scripts::Utilities
