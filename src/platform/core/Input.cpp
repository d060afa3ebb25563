/*
 * Moves input on by one frame per Poll, from a source if one is set, otherwise by carrying the
 * last frame on without its presses and releases. The scripted source plays queued frames in push
 * order. Whichever path fills the frame, its joystick axes are clamped afterwards.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// NaN would pass through std::clamp, as its comparisons are all false, so it becomes 0, and so
// does infinity.
float ClampAxis(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

}  // namespace

void ScriptedInput::PushJoystick(Vector2 axes, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Starting from the last queued frame keeps a pointer or key held while the stick moves.
        InputFrame f = _queue.empty() ? InputFrame{} : _queue.back();
        f.PointerPressed = f.PointerReleased = false;
        f.KeysPressed.reset();
        f.Joystick = axes;
        _queue.push_back(f);
    }
}

void ScriptedInput::PushPointerDown(Vector2 position) {
    InputFrame f;
    f.PointerHeld = true;
    f.PointerPressed = true;
    f.PointerPosition = position;
    _queue.push_back(f);
}

void ScriptedInput::PushPointerUp(Vector2 position) {
    InputFrame f;
    f.PointerReleased = true;
    f.PointerPosition = position;
    _queue.push_back(f);
}

void ScriptedInput::Poll(InputFrame& frame, const InputFrame& previous) {
    if (_queue.empty()) {
        frame = previous;
        frame.PointerPressed = frame.PointerReleased = false;
        frame.KeysPressed.reset();
        frame.QuitRequested = false;
        return;
    }
    Vector2 screen = previous.ScreenSize;
    frame = _queue.front();
    _queue.pop_front();
    // A queued frame without a positive width and height takes the last frame's size.
    if (frame.ScreenSize.x <= 0 || frame.ScreenSize.y <= 0) frame.ScreenSize = screen;
}

void Input::Poll() {
    InputFrame previous = _frame;
    if (_source) {
        _source->Poll(_frame, previous);
    } else {
        _frame.PointerPressed = _frame.PointerReleased = false;
        _frame.KeysPressed.reset();
    }
    _frame.Joystick = {ClampAxis(_frame.Joystick.x), ClampAxis(_frame.Joystick.y)};
}

void Input::SetJoystick(Vector2 axes) { _frame.Joystick = {ClampAxis(axes.x), ClampAxis(axes.y)}; }

}  // namespace Engine
