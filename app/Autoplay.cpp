#include "Autoplay.h"

#include <algorithm>
#include <cmath>

namespace Arcade {

void AutoplayInput::Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) {
    const Engine::Vector2 screen = previous.ScreenSize;
    const Engine::Vector2 centre{screen.x * 0.5f, screen.y * 0.5f};
    const float radius = 0.1f * std::min(screen.x, screen.y);
    const long f = _frame++;
    frame = Engine::InputFrame{};
    frame.ScreenSize = screen;
    frame.PointerPosition = centre;
    if (f == 10) {  // the first touch
        frame.PointerPressed = frame.PointerHeld = true;
    } else if (f == 11) {
        frame.PointerReleased = true;
    } else if (f == 30) {
        frame.PointerPressed = frame.PointerHeld = true;  // the drag begins at the centre
    } else if (f > 30) {
        // One turn of the stick every 8 seconds at 60 frames per second.
        const float angle = static_cast<float>(f - 30) * (2.0f * 3.14159265f / 480.0f);
        frame.PointerHeld = true;
        frame.PointerPosition = {centre.x + std::sin(angle) * radius, centre.y + std::cos(angle) * radius};
    }
}

}  // namespace Arcade
