#include "framework/economy/MoneyText.h"

#include <algorithm>
#include <cmath>

#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyFormat.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::UI {

using Brindle::Scripts::Manager::BalanceManager;
using Engine::Ease;
using Engine::Tweens;

namespace {
// Changes this close to the shown value are not shown (the single-precision 0.1, widened).
constexpr double ShownTolerance = static_cast<double>(0.1f);
}  // namespace

void MoneyText::Awake() { BalanceManager::OnBalanceChange.Subscribe(this, &MoneyText::AnimateCounter); }

void MoneyText::OnEnable() {
    BalanceManager::ActiveBalanceTexts().emplace_back(&GetTransform());
    _visualValue = BalanceManager::CurrentBalance();
    UpdateText();
}

void MoneyText::Start() { AnimateCounter(false); }

void MoneyText::OnDisable() {
    auto& texts = BalanceManager::ActiveBalanceTexts();
    Engine::Transform* self = &GetTransform();
    // Drop this text (and any entry whose text is gone).
    std::erase_if(texts, [self](const Engine::Ref<Engine::Transform>& t) { return !t || t.Get() == self; });
}

void MoneyText::OnDestroy() {
    BalanceManager::OnBalanceChange.Unsubscribe(this, &MoneyText::AnimateCounter);
    // The punch of another text stops with this one: leave that text at its normal size.
    Engine::Transform* punched = _punched.Get();
    if (punched && punched != &GetTransform() && Tweens::IsTweening(*punched)) {
        Tweens::Kill(*punched);
        punched->SetLocalScale(Engine::Vector3::One());
    }
}

void MoneyText::UpdateText() {
    // Counting between two whole amounts (coins) shows whole steps, never "69.6" on the way.
    const double shown = _wholeSteps && _valueTween.IsActive() ? std::round(_visualValue) : _visualValue;
    if (Engine::Text* text = Text.Get()) text->SetText(Prefix + MoneyFormat::DefaultWithoutIcon(shown) + Suffix);
}

void MoneyText::AnimateCounter(bool animate) {
    const double balance = BalanceManager::CurrentBalance();
    const bool counting = _valueTween.IsActive();
    // A running count-up heads for an older balance, so even a small change must stop it.
    if (!counting && std::fabs(_visualValue - balance) <= ShownTolerance) return;

    if (!animate) {
        _valueTween.Kill();
        _visualValue = balance;
        UpdateText();
        return;
    }

    _valueTween.Kill();
    _wholeSteps = std::floor(_visualValue) == _visualValue && std::floor(balance) == balance;
    Engine::Transform* punched = BalanceManager::ActiveBalanceText();
    if (punched) Tweens::Kill(*punched);
    _counted = MoneyFormat::DefaultWithoutIcon(_visualValue);
    _valueTween = Tweens::To(_visualValue, balance, ANIMATION_TIME, this)
                      .SetEase(Ease::Linear)
                      .SetDelay(1.0f)
                      .OnUpdate([this] {
                          UpdateText();
                          // A tick for every new number shown, not for every frame of the count.
                          std::string shown = MoneyFormat::DefaultWithoutIcon(_visualValue);
                          if (shown == _counted) return;
                          _counted = std::move(shown);
                          OnCounted.Invoke();
                      })
                      .SetOwner(*this);
    _punched = punched;
    if (!punched) return;
    Tweens::Scale(*punched, 1.2f, 0.1f).SetEase(Ease::InOutQuad).SetDelay(0.5f).SetOwner(*this);
    Tweens::Scale(*punched, 1.0f, 0.1f).SetEase(Ease::InBack).SetDelay(2.1f).SetOwner(*this);
}

}  // namespace Brindle::Scripts::UI
