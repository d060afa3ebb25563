#pragma once
// One coin icon of the CoinSpawner pool. Each time it is activated it pops in (0.1 s), waits
// 0.2 s, flies to the active balance text in MoveTime seconds and shrinks away (0.1 s); with no
// balance text it pops, waits 0.5 s and shrinks in place. Then it deactivates itself, which makes
// it free again. Game time throughout.
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/tween/Sequence.h"

namespace Brindle::Scripts::Utilities {

class CoinIconToTarget : public Engine::Component {
public:
    float MoveTime = 1.0f;  // seconds of the flight to the money counter
    // Raised when the coin reaches the money counter (not for a coin shrinking in place).
    Engine::ResponseList OnArrived;

    void SetSelfInactive();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence _sequence;
};

}  // namespace Brindle::Scripts::Utilities
