#pragma once
// The on-screen joystick: a drag that starts anywhere on the screen (except on a touch-blocking
// UI element, when IgnoreUiPresses is set) moves a virtual stick. The axes are the drag offset
// divided by the stick radius, limited to length 1 (so each axis is in [-1, 1]), with a dead
// zone; they return to 0 on release.
//
// Each frame the joystick writes its axes into Input (Input::SetJoystick) while a drag is on;
// with no drag it leaves the input source's joystick as it is (scripted runs and autoplay drive
// the stick that way) and reports those axes itself.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Joystick final : public Component {
public:
    // Stick radius as a fraction of the shorter screen side (0.1 on a 1080-wide screen = 108 px).
    float Radius = 0.1f;
    // Axes shorter than this (0..1) read as 0.
    float DeadZone = 0.0f;
    bool IgnoreUiPresses = true;

    float Horizontal();
    float Vertical();
    Vector2 Direction();
    bool IsDragging();
    // Pixels: where the drag began, and where the knob is drawn (limited to the radius).
    Vector2 Origin() const { return _origin; }
    Vector2 KnobPosition() const;
    float RadiusPixels() const;

    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    Vector2 _origin{};
    Vector2 _axes{};
    bool _dragging = false;
    int64_t _frame = -1;
};

}  // namespace Engine
