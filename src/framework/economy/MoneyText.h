#pragma once
// The on-screen balance: shows Prefix + the formatted amount + Suffix, follows every balance
// change, and on an animated change (coins on their way) swells the most recently enabled balance
// text at 0.5 s, counts up from 1.0 s to 2.1 s and settles back at 2.1 s, in step with the coins.
//
// A non-animated change shows the balance at once and stops a running count-up first, so the text
// always ends on the balance. The count-up and the punch belong to this text: once it is destroyed
// they stop. With no balance text enabled the punch is skipped.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Brindle::Scripts::UI {

class MoneyText : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Text;
    std::string Prefix;
    std::string Suffix;

    static constexpr float ANIMATION_TIME = 1.1f;  // seconds of the count-up
    // Raised during a count-up each time the number shown changes.
    Engine::ResponseList OnCounted;

    // The listener of balance changes.
    void AnimateCounter(bool animate);
    void UpdateText();

    double VisualValue() const { return _visualValue; }
    bool IsCounting() const { return _valueTween.IsActive(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    double _visualValue = 0;
    bool _wholeSteps = false;  // the running count-up goes between whole amounts
    std::string _counted;      // the number shown when OnCounted was last raised
    Engine::Tween _valueTween;
    Engine::Ref<Engine::Transform> _punched;  // the text this one last punched
};

}  // namespace Brindle::Scripts::UI
