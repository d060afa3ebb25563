/*
 * A click spends _amount and then invokes OnBuySuccessful, while balance changes and new prices
 * both go through UpdateState, which decides whether the button reacts. Awake finds or adds the
 * button before Start binds the click to it, and the balance subscription lasts from OnEnable to
 * OnDisable.
 */
#include "framework/economy/BuyButton.h"

#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyFormat.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace Brindle::Scripts::UI {

using Brindle::Scripts::Manager::BalanceManager;

void BuyButton::Awake() {
    Engine::Button* button = Owner().GetComponent<Engine::Button>();
    _button = button ? button : &Owner().AddComponent<Engine::Button>();
}

void BuyButton::Start() {
    if (Engine::Button* button = _button.Get())
        button->OnClick.AddBinding(
            *this, [this] { Clicked(); }, "BuyButton.Clicked");
}

void BuyButton::OnEnable() {
    BalanceManager::OnBalanceChange.Subscribe(this, &BuyButton::UpdateState);
    if (HasFixedCost) SetAmount(FixedCost);
    UpdateState(false);
}

void BuyButton::OnDisable() { BalanceManager::OnBalanceChange.Unsubscribe(this, &BuyButton::UpdateState); }

void BuyButton::SetAmount(int amount) {
    _amount = amount;
    _amountSet = true;
    if (Engine::Text* text = CostText.Get()) text->SetText(Prefix + MoneyFormat::DefaultWithoutIcon(amount) + Suffix);
    UpdateState(false);
}

void BuyButton::UpdateState(bool /*willAnimate*/) {
    if (Engine::Button* button = _button.Get()) button->SetInteractable(BalanceManager::CanBuy(_amount));
}

void BuyButton::Clicked() {
    // Asked again at the click, because the button's state is only as fresh as the last
    // UpdateState; a refused click refreshes it and takes nothing.
    if (!BalanceManager::CanBuy(_amount)) {
        UpdateState(false);
        return;
    }
    if (!_amountSet && !_warnedFree) {
        _warnedFree = true;
        Engine::Log::Warning("BuyButton has no price (no fixed cost and none set); it sells for 0", &Owner());
    }
    // The price is taken before the event, so listeners run after the payment.
    BalanceManager::AddToBalance(-_amount);
    OnBuySuccessful.Invoke();
}

}  // namespace Brindle::Scripts::UI
