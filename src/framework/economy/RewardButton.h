#pragma once
// A button that pays a money reward with a burst of coins flying from the button to the balance
// text (a gift, a bonus). Needs a UI button on the same object (added when missing).
#include "framework/economy/Rewards.h"
#include "platform/core/Component.h"

namespace Engine {
class Button;
}

namespace Brindle::Scripts::UI {

class RewardButton : public Engine::Component {
public:
    Engine::Ref<Brindle::Scripts::RewardSystem::MoneyReward> Reward;
    int CoinCount = 10;  // coins in the burst; 0 for none

    // Pays the reward once (the click handler).
    void Collect();

    void Awake() override;

private:
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Brindle::Scripts::UI
