#pragma once
// The widget of one upgrade: icon, name, a level or value line, the cost of the next level, and a
// button that buys that level with money from the balance when the player can pay for it. The
// button is dimmed (alpha 0.5, not interactable) while the balance is short or the upgrade is
// maxed out. Buying refuses before any money is taken when the upgrade cannot advance, also when
// the widget was inactive (stale button) or the level was written directly.
#include <string>

#include "framework/economy/UpgradableSo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/Text.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
}  // namespace Engine

namespace Brindle_Upgradables::Scripts {

class UpgradeableButton : public Engine::Component {
public:
    struct CostTextDetail {
        Engine::Ref<Engine::Text> Text;
        std::string Prefix;
        std::string Suffix;
    };
    struct CurrentValueTextDetail {
        enum class TextType : int32_t { Level = 0, Value = 1 };
        Engine::Ref<Engine::Text> Text;
        TextType Type = TextType::Level;
        std::string Prefix;
        std::string Suffix;
    };

    UpgradeableButton() = default;
    // Copies (template instances) take the serialised fields, never a subscription.
    UpgradeableButton(const UpgradeableButton& other)
        : Engine::Component(other),
          UpgradeData(other.UpgradeData),
          IconImage(other.IconImage),
          ButtonController(other.ButtonController),
          CanvasGroupController(other.CanvasGroupController),
          NameText(other.NameText),
          CurrentValueText(other.CurrentValueText),
          CostText(other.CostText),
          CostIcon(other.CostIcon) {}

    Engine::Ref<UpgradableSo> UpgradeData;
    Engine::Ref<Engine::Image> IconImage;
    Engine::Ref<Engine::Button> ButtonController;
    Engine::Ref<Engine::CanvasGroup> CanvasGroupController;
    Engine::Ref<Engine::Text> NameText;
    CurrentValueTextDetail CurrentValueText;
    CostTextDetail CostText;
    // The money icon beside the cost, hidden once the upgrade is maxed out (the cost then reads
    // "MAX": there is no next level to pay for).
    Engine::Ref<Engine::SceneObject> CostIcon;

    // While inactive the widget neither refreshes nor buys (for editor-bound events).
    void SetActive(bool active) { _isActive = active; }
    bool IsActive() const { return _isActive; }
    void SetButtonInteractable(bool flag);
    // The click handler: pays the current level's cost, then upgrades.
    void AttemptToBuy();
    // Upgrades without payment (a purchase paid by other means).
    void BuySuccessful();
    void BalanceChangeResponse(bool willAnimate);
    void UpdateUI();
    void ApplyVisuals();
    std::string GetValueText() const;
    std::string GetCostText() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool _isActive = false;
    bool _clickBound = false;
    Engine::Connection _levelChanged;
    Engine::Connection _quitting;
};

}  // namespace Brindle_Upgradables::Scripts
