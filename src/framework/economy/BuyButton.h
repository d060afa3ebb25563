#pragma once
// A button that sells a one-off item for a fixed or externally set price from the balance and
// reports success through OnBuySuccessful. Interactable exactly while the balance can pay.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/ui/Text.h"

namespace Engine {
class Button;
}

namespace Brindle::Scripts::UI {

class BuyButton : public Engine::Component {
public:
    Engine::Ref<Engine::Text> CostText;
    std::string Prefix;
    std::string Suffix;
    bool HasFixedCost = false;
    int FixedCost = 500;
    Engine::ResponseList OnBuySuccessful;

    // Sets the price and shows it.
    void SetAmount(int amount);
    void UpdateState(bool willAnimate);
    void Clicked();
    double Amount() const { return _amount; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    double _amount = 0;
    bool _amountSet = false;
    bool _warnedFree = false;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Brindle::Scripts::UI
