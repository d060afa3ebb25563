#include "framework/effects/LookAtCamera.h"

#include "platform/core/World.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

namespace {

// The main camera of a world, looked up at most once per frame however many billboards ask.
Camera* FrameMainCamera(World& world) {
    static const World* s_world = nullptr;
    static int64_t s_frame = -1;
    static Ref<Camera> s_camera;
    if (s_world != &world || s_frame != world.FrameCount() || (s_camera.WasDestroyed())) {
        s_world = &world;
        s_frame = world.FrameCount();
        s_camera = Camera::Main(world);
    }
    return s_camera.Get();
}

}  // namespace

void LookAtCamera::Start() { _mainCamera = FrameMainCamera(GetWorld()); }

void LookAtCamera::LateUpdate() {
    Camera* cam = FrameMainCamera(GetWorld());
    if (cam != _mainCamera.Get()) _mainCamera = cam;
    if (!cam) return;
    GetTransform().SetRotation(cam->GetTransform().Rotation() * Quaternion::Euler(0.0f, -1.0f, 0.0f));
}

}  // namespace Brindle::Scripts::Utilities
