#include "gameplay/bot/BotThumb.h"

#include <algorithm>

#include "platform/core/World.h"

void BotThumb::Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) {
    const Engine::Vector2 screen = previous.ScreenSize;
    const Engine::Vector2 centre{screen.x * 0.5f, screen.y * 0.5f};
    frame = Engine::InputFrame{};
    frame.ScreenSize = screen;
    frame.PointerPosition = centre;
    Engine::World* world = _world ? _world : Engine::World::Current();
    const Engine::Vector2 axes = world ? _bot.Think(*world) : Engine::Vector2{};
    // The script starts once the bot sees a level (a splash and a menu may come first).
    if (!_bot.Playing()) {
        _frame = 0;
        _down = false;
        return;
    }
    const long f = _frame++;
    if (f == 10) {  // the first touch
        frame.PointerPressed = frame.PointerHeld = true;
        return;
    }
    if (f == 11) {
        frame.PointerReleased = true;
        return;
    }
    if (f < 30) return;
    const bool move = axes.x != 0.0f || axes.y != 0.0f;
    if (!move) {
        // Standing: the thumb comes off the screen.
        if (_down) frame.PointerReleased = true;
        _down = false;
        _unheard = 0;
        return;
    }
    if (!_down) {  // a new drag begins at the centre
        frame.PointerPressed = frame.PointerHeld = true;
        _down = true;
        _unheard = 0;
        return;
    }
    // A drag the joystick never took up (pressed while a scene was still coming in, or on a
    // panel): lift the thumb and press again.
    const Engine::Vector2 stick = world->GetInput().Joystick();
    _unheard = (stick.x == 0.0f && stick.y == 0.0f) ? _unheard + 1 : 0;
    if (_unheard > 20) {
        frame.PointerReleased = true;
        _down = false;
        _unheard = 0;
        return;
    }
    // The joystick's radius is a tenth of the shorter screen side.
    const float radius = 0.1f * std::min(screen.x, screen.y);
    frame.PointerHeld = true;
    frame.PointerPosition = {centre.x + axes.x * radius, centre.y + axes.y * radius};
}
