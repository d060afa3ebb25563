/*
 * Lets the bot's thumb fill in the frame, then turns a held drag about its starting point by a
 * slowly moving angle.
 */
#include "simulate/SimulatedThumb.h"

#include <cmath>
#include <numbers>

#include "platform/math/Random.h"

namespace Tools {

SimulatedThumb::SimulatedThumb(Engine::World& world, float wobbleDegrees, bool buysUpgrades)
    : _thumb(&world), _wobble(wobbleDegrees * std::numbers::pi_v<float> / 180.0f) {
    _thumb.SetBuysUpgrades(buysUpgrades);
}

void SimulatedThumb::Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) {
    _thumb.Poll(frame, previous);
    if (_wobble <= 0.0f) return;
    // Only a drag held on (not a press, a release or a tap) is turned.
    if (!frame.PointerHeld || frame.PointerPressed || frame.PointerReleased) return;
    if (--_untilNext <= 0) {
        _target = Engine::Random::Range(-_wobble, _wobble);
        _untilNext = Engine::Random::Range(40, 90);
    }
    // Each frame closes 5% of the gap: from 0 toward 10 degrees it moves 0.5, then 0.475, so the
    // angle never jumps or passes the wobble limit.
    _angle += (_target - _angle) * 0.05f;
    const Engine::Vector2 start{frame.ScreenSize.x * BotThumb::DragX, frame.ScreenSize.y * BotThumb::DragY};
    const Engine::Vector2 d{frame.PointerPosition.x - start.x, frame.PointerPosition.y - start.y};
    const float c = std::cos(_angle), s = std::sin(_angle);
    // A rotation keeps the drag's length, so only its direction changes.
    frame.PointerPosition = {start.x + d.x * c - d.y * s, start.y + d.x * s + d.y * c};
}

}  // namespace Tools
