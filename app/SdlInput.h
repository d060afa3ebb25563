#pragma once
// Input from SDL events: mouse button 0 or the first finger drive the primary pointer; keys map
// to Engine::KeyCode. The front end feeds every event in, then the world polls once per frame.
#include <SDL.h>

#include "platform/core/Input.h"

namespace Arcade {

class SdlInput final : public Engine::InputSource {
public:
    // Window size in points and drawable size in pixels (pointer positions are scaled between them).
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);
    void Handle(const SDL_Event& e);
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;
    static Engine::KeyCode Translate(SDL_Keycode key);
    // The window was closed or the process was told to stop (SDL turns SIGINT and SIGTERM into a
    // quit event). Read by the front end whatever input source drives the game.
    bool QuitRequested() const { return _quit; }

private:
    void PointerAt(float xPoints, float yPoints);
    bool _held = false, _pressed = false, _released = false, _quit = false;
    Engine::Vector2 _position{};
    std::bitset<Engine::KeyCodeCount> _keysHeld, _keysPressed;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    float _windowW = 1, _windowH = 1, _drawableW = 1, _drawableH = 1;
};

}  // namespace Arcade
