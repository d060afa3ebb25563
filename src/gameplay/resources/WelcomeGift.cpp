/*
 * Pays a one-time sum into the balance from a button and then takes the button away. A click runs
 * Collect, which calls PayWithCoins; the base class's Pay leads to PayItem, which reads the coin
 * count and source from members because it takes no arguments.
 */
#include "gameplay/resources/WelcomeGift.h"

#include "framework/economy/BalanceManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

using Brindle::Scripts::Manager::BalanceManager;

void MoneyGift::PayWithCoins(int coins, Engine::Transform& source) {
    _coinSource = &source;
    _coins = coins;
    Pay();
    // Cleared so that a later plain Pay uses no coins and no pointer to a button that may be gone.
    _coinSource = nullptr;
    _coins = 0;
}

void MoneyGift::PayItem() {
    const auto amount = static_cast<double>(Amount);
    if (_coinSource && _coins > 0) {
        BalanceManager::AddToBalance(amount, _coins, *_coinSource);
    } else {
        BalanceManager::AddToBalance(amount);
    }
}

void GiftButton::Awake() {
    Engine::Button* button = Owner().GetComponent<Engine::Button>();
    if (!button) button = &Owner().AddComponent<Engine::Button>();
    _button = button;
    button->OnClick.AddBinding(
        *this,
        [this] {
            if (IsActiveAndEnabled()) Collect();
        },
        "GiftButton.Collect");
}

void GiftButton::Start() {
    MoneyGift* gift = Gift.Get();
    if (!gift) return;
    gift->Load();  // the store may have changed since the asset last read it
    if (gift->IsPaidBefore) Hide(false);
}

void GiftButton::Collect() {
    MoneyGift* gift = Gift.Get();
    if (!gift) {
        Engine::Log::Warning("GiftButton has no Gift to pay", &Owner());
        return;
    }
    // A gift that is already paid is not paid again, but the button still goes away.
    if (!gift->IsPaidBefore) gift->PayWithCoins(CoinCount, GetTransform());
    Hide(true);
}

void GiftButton::Hide(bool animate) {
    // Switched off before the shrink starts, so no further click lands during it.
    if (Engine::Button* button = _button.Get()) button->SetInteractable(false);
    if (!animate) {
        Owner().SetActive(false);
        return;
    }
    // A second call during the shrink lets the running tween finish instead of starting another.
    if (_hide.IsActive()) return;
    _hide = Engine::Tweens::Scale(GetTransform(), Engine::Vector3{}, HideSeconds)
                .SetEase(Engine::Ease::InBack)
                .SetOwner(*this)
                .OnComplete([this] { Owner().SetActive(false); });
}
