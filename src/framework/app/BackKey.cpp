#include "framework/app/BackKey.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace Brindle::Scripts::Utilities {

int BackKey::SortOrder() const {
    const Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    Engine::Canvas* root = canvas ? const_cast<Engine::Canvas*>(canvas)->RootCanvas() : nullptr;
    return root ? root->SortOrder : 0;
}

bool BackKey::IsTopmost() const {
    const Engine::Button* own = Owner().GetComponent<Engine::Button>();
    if (!own || !own->IsInteractable()) return false;
    const BackKey* top = nullptr;
    int topOrder = 0;
    // Hierarchy order: a later one with the same sort order draws above an earlier one.
    for (BackKey* other : GetWorld().FindAll<BackKey>()) {
        const Engine::Button* button = other->Owner().GetComponent<Engine::Button>();
        if (!other->Enabled() || other->Key != Key || !button || !button->IsInteractable()) continue;
        const int order = other->SortOrder();
        if (!top || order >= topOrder) {
            top = other;
            topOrder = order;
        }
    }
    return top == this;
}

void BackKey::Update() {
    Engine::World& world = GetWorld();
    if (!world.GetInput().GetKeyDown(Key) || !IsTopmost()) return;
    // One step per press: a panel this press opens does not take the same press.
    static const Engine::World* s_world = nullptr;
    static int64_t s_frame = -1;
    if (s_world == &world && s_frame == world.FrameCount()) return;
    s_world = &world;
    s_frame = world.FrameCount();
    if (auto* button = Owner().GetComponent<Engine::Button>()) button->Press();
}

}  // namespace Brindle::Scripts::Utilities
