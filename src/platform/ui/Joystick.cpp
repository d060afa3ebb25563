/*
 * Turns a held press of mouse button 0 into stick axes, worked out at most once per world frame.
 * Update, the axis getters and IsDragging go through Refresh, so whichever is called first in a
 * frame does the work and the others read its result. Origin and KnobPosition do not refresh: they
 * show the state the last Refresh left.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace Engine {

float Joystick::RadiusPixels() const {
    if (!HasOwner() || !Owner().GetWorld()) return 100.0f;
    const Input& in = Owner().GetWorld()->GetInput();
    // The floor of one pixel keeps the division in Refresh away from zero.
    return std::max(1.0f, Radius * std::min(in.ScreenWidth(), in.ScreenHeight()));
}

Vector2 Joystick::KnobPosition() const { return _origin + _axes * RadiusPixels(); }

void Joystick::Refresh() {
    if (!HasOwner() || !Owner().GetWorld()) return;
    World& world = *Owner().GetWorld();
    if (_frame == world.FrameCount()) return;
    _frame = world.FrameCount();
    Input& input = world.GetInput();

    if (input.GetMouseButtonDown(0) && IsActiveAndEnabled()) {
        bool onUi = false;
        if (IgnoreUiPresses) {
            if (EventSystem* es = EventSystem::Current()) {
                // Processed here so that the answer does not depend on which component updates
                // first in the frame.
                es->Process();
                onUi = es->PressStartedOnUi();
            }
        }
        if (!onUi) {
            _dragging = true;
            _origin = input.MousePosition();
        }
    }
    if (_dragging && (!input.GetMouseButton(0) || !IsActiveAndEnabled())) _dragging = false;

    if (_dragging) {
        // With a 108 px radius, a 54 px drag gives length 0.5 and a 216 px drag gives 1.
        Vector2 axes = Vector2::ClampMagnitude((input.MousePosition() - _origin) / RadiusPixels(), 1.0f);
        if (axes.Magnitude() < DeadZone) axes = Vector2::Zero();
        axes.x = Engine::Clamp(axes.x, -1.0f, 1.0f);
        axes.y = Engine::Clamp(axes.y, -1.0f, 1.0f);
        _axes = axes;
        input.SetJoystick(_axes);
    } else {
        _axes = input.Joystick();
    }
}

void Joystick::Update() { Refresh(); }

void Joystick::OnDisable() {
    _dragging = false;
    _axes = Vector2::Zero();
}

float Joystick::Horizontal() {
    Refresh();
    return _axes.x;
}

float Joystick::Vertical() {
    Refresh();
    return _axes.y;
}

Vector2 Joystick::Direction() {
    Refresh();
    return _axes;
}

bool Joystick::IsDragging() {
    Refresh();
    return _dragging;
}

}  // namespace Engine
