/*
 * Gathers SDL events into pointer and key state and hands it to the world as one input frame per
 * poll. Handle may run many times between polls: held states follow the latest event, while
 * presses and releases are kept until Poll delivers and clears them. SetSizes has to run before
 * pointer events, because PointerAt scales by the sizes it stores.
 */
#include "SdlInput.h"

namespace Arcade {

using Engine::KeyCode;

// Sizes of zero or less, as a minimised window might report, become 1, since PointerAt divides by
// the window size.
void SdlInput::SetSizes(int windowW, int windowH, int drawableW, int drawableH) {
    _windowW = static_cast<float>(windowW > 0 ? windowW : 1);
    _windowH = static_cast<float>(windowH > 0 ? windowH : 1);
    _drawableW = static_cast<float>(drawableW > 0 ? drawableW : 1);
    _drawableH = static_cast<float>(drawableH > 0 ? drawableH : 1);
}

// With a 400x300 window and an 800x600 drawable, the point (100, 50) becomes (200, 600 - 100) =
// (200, 500).
void SdlInput::PointerAt(float x, float y) {
    // SDL: points from the top-left; the engine: pixels from the bottom-left.
    _position = {x * _drawableW / _windowW, _drawableH - y * _drawableH / _windowH};
}

KeyCode SdlInput::Translate(SDL_Keycode key) {
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') || key == ' ' || key == '\r' || key == 27 ||
        key == '\b' || key == '\t' || key == 127) {
        return static_cast<KeyCode>(key);
    }
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key goes back as Esc does
        default: break;
    }
    // Counts on both enums numbering these keys in sequence: F5 is F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::None;
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: _quit = true; break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; the finger cases handle
            // them, so taking both would count one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            _held = true;
            _pressed = true;
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            PointerAt(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            _held = false;
            _released = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerAt(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
            // The first finger down owns the pointer until it lifts; other fingers are ignored
            // meanwhile. Finger coordinates run from 0 to 1, hence the scaling to window points
            // for PointerAt.
            if (_fingerDown) break;
            _fingerDown = true;
            _finger = e.tfinger.fingerId;
            PointerAt(e.tfinger.x * _windowW, e.tfinger.y * _windowH);
            _held = true;
            _pressed = true;
            break;
        case SDL_FINGERMOTION:
            if (_fingerDown && e.tfinger.fingerId == _finger) PointerAt(e.tfinger.x * _windowW, e.tfinger.y * _windowH);
            break;
        case SDL_FINGERUP:
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            _fingerDown = false;
            PointerAt(e.tfinger.x * _windowW, e.tfinger.y * _windowH);
            _held = false;
            _released = true;
            break;
        case SDL_KEYDOWN: {
            const KeyCode k = Translate(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            // Auto-repeat sends further key-down events for a held key; only the first counts as a
            // press.
            if (!e.key.repeat) _keysPressed.set(static_cast<size_t>(k));
            _keysHeld.set(static_cast<size_t>(k));
            break;
        }
        case SDL_KEYUP: {
            const KeyCode k = Translate(e.key.keysym.sym);
            if (k != KeyCode::None) _keysHeld.reset(static_cast<size_t>(k));
            break;
        }
        default: break;
    }
}

// Presses and releases are cleared once delivered, so a second poll in the same frame would miss
// them. A tap that starts and ends between polls still arrives, as pressed and released without
// held. _quit is not cleared, so a quit request stays set.
void SdlInput::Poll(Engine::InputFrame& frame, const Engine::InputFrame&) {
    frame = Engine::InputFrame{};
    frame.PointerHeld = _held;
    frame.PointerPressed = _pressed;
    frame.PointerReleased = _released;
    frame.PointerPosition = _position;
    frame.KeysHeld = _keysHeld;
    frame.KeysPressed = _keysPressed;
    frame.ScreenSize = {_drawableW, _drawableH};
    frame.QuitRequested = _quit;
    _pressed = _released = false;
    _keysPressed.reset();
}

}  // namespace Arcade
