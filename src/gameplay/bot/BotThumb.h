#pragma once
// The bot's thumb: an input source that plays the game with the player bot. Once the bot sees a
// level it taps once (the first touch switches the camera to the game view); then, as a thumb on
// the on-screen joystick would, it presses at the screen centre when the bot wants to move,
// holds the drag at the stick offset the bot asks for, and lifts when the bot stands. Used by the
// game's autoplay and by the end-to-end tests.
#include "gameplay/bot/PlayerBot.h"
#include "platform/core/Input.h"

namespace Engine {
class World;
}

class BotThumb final : public Engine::InputSource {
public:
    // The world the bot looks at; none: the world most recently stepped.
    explicit BotThumb(Engine::World* world = nullptr) : _world(world) {}

    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

    const PlayerBot& Bot() const { return _bot; }

private:
    Engine::World* _world;
    PlayerBot _bot;
    long _frame = 0;  // frames since the bot first saw a level
    bool _down = false;
    int _unheard = 0;  // frames of a drag the joystick has not reported
};
