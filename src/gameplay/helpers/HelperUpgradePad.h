#pragma once
// A pad beside a helper's spot that sells the helper's next capacity or speed level: the player
// walks onto it to buy one level (a new visit buys the next). Its label shows what the next level
// costs, or MAX at the last one.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Text;
}
class HelperSpot;
class ObjectTrigger;

class HelperUpgradePad : public Engine::Component {
public:
    Engine::Ref<HelperSpot> Spot;
    bool Speed = false;  // false: capacity
    Engine::Ref<Engine::Text> PriceText;

    void TriggerEnter();
    void UpdateText();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateText(); }

private:
    void Listen(bool on);
    Engine::Ref<ObjectTrigger> _zone;
    bool _subscribed = false;
};
