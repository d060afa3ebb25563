#pragma once
// The welcome gift: money a new player is given once, from a button on the heads-up display.
//
// MoneyGift is a reward paid once for good: its paid flag lives in the save store under
// Key + "_isPaid", so the gift is not paid again after a restart. GiftButton pays it with a burst
// of coins flying from the button to the balance, then takes itself away (it shrinks and hides);
// a button whose gift was already paid is hidden from the start.
#include <string>

#include "framework/economy/Rewards.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

class MoneyGift : public Brindle::Scripts::RewardSystem::RewardItemNonConsumable {
public:
    int Amount = 100;
    std::string Key = "WelcomeGift";  // stem of the saved paid flag

    std::string SaveKey() const override { return Key; }
    // Pays once (see RewardItemNonConsumable::Pay) with `coins` coins flying from `source`.
    void PayWithCoins(int coins, Engine::Transform& source);

protected:
    void PayItem() override;

private:
    Engine::Transform* _coinSource = nullptr;  // set only during PayWithCoins
    int _coins = 0;
};

class GiftButton : public Engine::Component {
public:
    static constexpr float HideSeconds = 0.25f;

    Engine::Ref<MoneyGift> Gift;
    int CoinCount = 10;  // coins in the burst; 0 for none

    void Awake() override;
    void Start() override;
    // The click: pays the gift if it was not paid yet, then takes the button away.
    void Collect();

private:
    void Hide(bool animate);

    Engine::Ref<Engine::Button> _button;
    Engine::Tween _hide;
};
