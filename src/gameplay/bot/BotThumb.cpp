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
        return;
    }
    const long f = _frame++;
    if (f == 10) {  // the first touch
        frame.PointerPressed = frame.PointerHeld = true;
    } else if (f == 11) {
        frame.PointerReleased = true;
    } else if (f == 30) {
        frame.PointerPressed = frame.PointerHeld = true;  // the drag begins at the centre
    } else if (f > 30) {
        // The joystick's radius is a tenth of the shorter screen side.
        const float radius = 0.1f * std::min(screen.x, screen.y);
        frame.PointerHeld = true;
        frame.PointerPosition = {centre.x + axes.x * radius, centre.y + axes.y * radius};
    }
}
