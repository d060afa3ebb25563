#pragma once
// Turns the primary pointer into hold callbacks: start, every held frame, end. Nothing starts it
// by itself: a level script or a bound event calls SetDetectionActive(true).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Brindle::Scripts::InputHelpers {

class HoldInput : public Engine::Component {
public:
    Engine::Event<> OnHoldStart;
    Engine::Event<> OnHold;
    Engine::Event<> OnHoldEnd;

    // Switching detection off raises OnHoldEnd once.
    void SetDetectionActive(bool isActive);
    bool IsDetectionActive() const { return _isActive; }

    void Update() override;
    // A disabled reader stops detecting; a finger still down gets its end.
    void OnDisable() override;

private:
    bool _isActive = false;
};

}  // namespace Brindle::Scripts::InputHelpers
