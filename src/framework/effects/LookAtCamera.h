#pragma once
// Billboard: each late frame the object takes the main camera's world rotation (turned a further
// -1 degree about its local y). The main camera is looked up again whenever it changes (once
// per frame for all billboards).
#include "platform/core/Component.h"
#include "platform/render/Camera.h"

namespace Brindle::Scripts::Utilities {

class LookAtCamera : public Engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::Camera> _mainCamera;
};

}  // namespace Brindle::Scripts::Utilities
