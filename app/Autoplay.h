#pragma once
// Autoplay: the player bot plays the game through the on-screen joystick (see BotThumb). The bot
// keeps no random state, so a run with the same seed and scene is the same every time.
#include "gameplay/bot/BotThumb.h"
#include "platform/core/Input.h"

namespace Arcade {

class AutoplayInput final : public Engine::InputSource {
public:
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

private:
    BotThumb _thumb;
};

}  // namespace Arcade
