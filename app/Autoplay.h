#pragma once
// Autoplay: an input source that plays the game. It taps once (the first touch switches the
// camera to the game view), then lets the player bot steer the joystick from what it sees in the
// world. The bot keeps no random state, so a run with the same seed and scene is the same every
// time.
#include "gameplay/bot/PlayerBot.h"
#include "platform/core/Input.h"

namespace Arcade {

class AutoplayInput final : public Engine::InputSource {
public:
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

private:
    long _frame = 0;
    PlayerBot _bot;
};

}  // namespace Arcade
