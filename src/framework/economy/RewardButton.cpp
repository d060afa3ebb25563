/*
 * Pays the referenced reward on a click, through a binding made in Awake; with CoinCount above
 * zero the coins start from this object's transform.
 */
#include "framework/economy/RewardButton.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Brindle::Scripts::UI {

void RewardButton::Awake() {
    Engine::Button* button = Owner().GetComponent<Engine::Button>();
    if (!button) button = &Owner().AddComponent<Engine::Button>();
    _button = button;
    button->OnClick.AddBinding(
        *this,
        [this] {
            // The binding outlives a disable, so clicks on a disabled component are dropped here.
            if (IsActiveAndEnabled()) Collect();
        },
        "RewardButton.Collect");
}

void RewardButton::Collect() {
    auto* reward = Reward.Get();
    if (!reward) {
        Engine::Log::Warning("RewardButton has no Reward to pay", &Owner());
        return;
    }
    if (CoinCount > 0) {
        reward->Pay(CoinCount, GetTransform());
    } else {
        reward->Pay();
    }
}

}  // namespace Brindle::Scripts::UI
