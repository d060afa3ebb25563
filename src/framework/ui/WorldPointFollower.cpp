#include "framework/ui/WorldPointFollower.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace Brindle::Scripts::UI {

using namespace Engine;

void WorldPointFollower::Show(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    for (const auto& child : Owner().Children()) child->SetActive(shown);
}

void WorldPointFollower::LateUpdate() {
    const Transform* target = Target.Get();
    const Camera* cam = Camera::Main(GetWorld());
    if (!target || !cam) {
        Show(false);
        return;
    }
    const Vector3 screen = cam->WorldToScreenPoint(target->Position() + Offset);
    if (screen.z <= 0.0f) {
        Show(false);
        return;
    }
    const Vector3 p = GetTransform().Position();
    GetTransform().SetPosition({screen.x, screen.y, p.z});
    Show(true);
}

}  // namespace Brindle::Scripts::UI
