/*
 * Polls mouse button 0 while detection is active and raises at most one hold event per update.
 */
#include "framework/runner/HoldInput.h"

#include "platform/core/World.h"

namespace Brindle::Scripts::InputHelpers {

void HoldInput::SetDetectionActive(bool isActive) {
    const bool wasActive = _isActive;
    _isActive = isActive;
    // Depends only on detection having been active, so listeners can get an end with no start
    // before it.
    if (!isActive && wasActive) OnHoldEnd.Invoke();
}

void HoldInput::Update() {
    if (!_isActive) return;
    const Engine::Input& input = GetWorld().GetInput();
    if (input.GetMouseButtonDown(0)) {
        OnHoldStart.Invoke();
    } else if (input.GetMouseButton(0)) {
        OnHold.Invoke();
    } else if (input.GetMouseButtonUp(0)) {
        OnHoldEnd.Invoke();
    }
}

void HoldInput::OnDisable() { SetDetectionActive(false); }

}  // namespace Brindle::Scripts::InputHelpers
