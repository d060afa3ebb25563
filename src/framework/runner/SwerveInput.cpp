/*
 * Pointer positions become drag deltas here once per frame and go out through OnSwerve while
 * detection is on. A press only re-anchors the previous position, a held button computes a new
 * delta, and a release zeroes it.
 */
#include "framework/runner/SwerveInput.h"

#include "platform/core/World.h"

namespace Brindle::Scripts::InputHelpers {

void SwerveInput::StartDetection() {
    if (HasOwner()) _previousMousePos = GetWorld().GetInput().MousePosition();
    _isActive = true;
}

void SwerveInput::StopDetection() {
    _isActive = false;
    _mousePosDelta = {};
}

void SwerveInput::Update() {
    if (!_isActive) return;
    const Engine::Input& input = GetWorld().GetInput();
    const Engine::Vector2 p = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        _previousMousePos = p;  // the delta keeps its last value: no jump from the old pointer
    } else if (input.GetMouseButton(0)) {
        // On a 621-pixel-wide screen a 10-pixel drag gives 10 * 2 * 0.5 = 10.
        const float width = input.ScreenWidth() > 0.0f ? input.ScreenWidth() : ReferenceScreenWidth;
        _mousePosDelta = (p - _previousMousePos) * (ReferenceScreenWidth / width) * SPEED_CORRECTION;
    } else if (input.GetMouseButtonUp(0)) {
        _mousePosDelta = {};
    }
    _previousMousePos = p;
    OnSwerve.Invoke(_mousePosDelta);
}

}  // namespace Brindle::Scripts::InputHelpers
