/*
 * Connects one upgrade to its on-screen texts and buy button. Level changes and balance changes
 * both lead to a refresh that rewrites the texts and decides whether the button can be pressed,
 * while a click checks the level, then the balance, takes the money and raises the level. The
 * upgrade is loaded in Awake, the two change subscriptions last from OnEnable to OnDisable, and
 * the click binding is made once and kept.
 */
#include "framework/economy/UpgradeableButton.h"

#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyFormat.h"
#include "framework/economy/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Brindle_Upgradables::Scripts {

using Brindle::Scripts::Manager::BalanceManager;

void UpgradeableButton::Awake() {
    // Until this is set, refreshes, clicks and SetButtonInteractable do nothing; a copied widget
    // starts out false as well, since the copy constructor leaves the flag out.
    _isActive = true;
    if (UpgradableSo* data = UpgradeData.Get()) data->Load();
    // Upgrade saves by itself but SetLevel does not, so a level set directly is stored at quit.
    _quitting = GetWorld().GetApplication().Quitting.Connect(
        [this] {
            if (UpgradableSo* data = UpgradeData.Get()) data->Save();
        },
        this);
}

void UpgradeableButton::OnEnable() {
    if (UpgradableSo* data = UpgradeData.Get())
        _levelChanged = data->OnLevelChanged.Connect([this] { UpdateUI(); }, this);
    // A response list has no single removal: bind once, and let the handler ignore clicks while
    // this widget is disabled.
    if (!_clickBound) {
        // With no button assigned yet, _clickBound stays false and the next enable tries again.
        if (Engine::Button* button = ButtonController.Get()) {
            button->OnClick.AddBinding(
                *this,
                [this] {
                    if (IsActiveAndEnabled()) AttemptToBuy();
                },
                "UpgradeableButton.AttemptToBuy");
            _clickBound = true;
        }
    }
    BalanceManager::OnBalanceChange.Subscribe(this, &UpgradeableButton::BalanceChangeResponse);
}

void UpgradeableButton::OnDisable() {
    _levelChanged.Disconnect();
    BalanceManager::OnBalanceChange.Unsubscribe(this, &UpgradeableButton::BalanceChangeResponse);
}

void UpgradeableButton::Start() {
    ApplyVisuals();
    UpdateUI();
}

void UpgradeableButton::SetButtonInteractable(bool flag) {
    if (!_isActive) return;
    if (Engine::Button* button = ButtonController.Get()) button->SetInteractable(flag);
    if (Engine::CanvasGroup* group = CanvasGroupController.Get()) {
        group->Interactable = flag;
        group->Alpha = flag ? 1.0f : 0.5f;
    }
}

void UpgradeableButton::AttemptToBuy() {
    UpgradableSo* data = UpgradeData.Get();
    if (!_isActive || !data) return;
    // Never take money for a level that cannot be had.
    if (!data->CanUpgrade()) {
        UpdateUI();
        return;
    }
    // Read before Upgrade, which moves the level on and with it the price.
    const double cost = data->UpgradeCost();
    if (!BalanceManager::CanBuy(cost)) return;
    BalanceManager::AddToBalance(-cost);
    // Raises OnLevelChanged, which refreshes this widget through the connection made in OnEnable.
    data->Upgrade();
}

void UpgradeableButton::BuySuccessful() {
    if (UpgradableSo* data = UpgradeData.Get()) data->Upgrade();
}

void UpgradeableButton::BalanceChangeResponse(bool /*willAnimate*/) { UpdateUI(); }

void UpgradeableButton::UpdateUI() {
    if (!_isActive) return;
    UpgradableSo* data = UpgradeData.Get();
    // The texts are written even without upgrade data; they then show only their prefix and
    // suffix.
    if (Engine::Text* text = CurrentValueText.Text.Get()) text->SetText(GetValueText());
    if (Engine::Text* text = CostText.Text.Get()) text->SetText(GetCostText());
    if (Engine::SceneObject* icon = CostIcon.Get()) icon->SetActive(!data || !data->IsMaxedOut);
    if (!data) {
        SetButtonInteractable(false);
        return;
    }
    SetButtonInteractable(data->CanUpgrade() && BalanceManager::CanBuy(data->UpgradeCost()));
}

void UpgradeableButton::ApplyVisuals() {
    UpgradableSo* data = UpgradeData.Get();
    if (!data) return;
    if (Engine::Image* icon = IconImage.Get()) icon->SetSprite(data->Icon.Get());
    if (Engine::Text* name = NameText.Get()) name->SetText(data->Name);
}

std::string UpgradeableButton::GetValueText() const {
    const UpgradableSo* data = UpgradeData.Get();
    std::string x;
    if (data) {
        switch (CurrentValueText.Type) {
            case CurrentValueTextDetail::TextType::Value:
                // At most two decimals, trailing zeros dropped: 12.345 reads 12.35 and 3.0 reads
                // 3.
                x = Brindle::Scripts::Utilities::detail::FormatUpToDecimals(data->CurrentValue(), 2);
                break;
            case CurrentValueTextDetail::TextType::Level:
                x = data->IsMaxedOut ? "MAX" : "LEVEL " + std::to_string(data->Level());
                break;
        }
    }
    return CurrentValueText.Prefix + x + CurrentValueText.Suffix;
}

std::string UpgradeableButton::GetCostText() const {
    const UpgradableSo* data = UpgradeData.Get();
    // MAX replaces the whole line, prefix and suffix included, whereas the value line keeps them
    // around its MAX.
    if (data && data->IsMaxedOut) return "MAX";
    return CostText.Prefix + (data ? MoneyFormat::DefaultWithoutIcon(data->UpgradeCost()) : std::string()) +
           CostText.Suffix;
}

}  // namespace Brindle_Upgradables::Scripts
