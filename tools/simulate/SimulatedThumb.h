#pragma once
// The thumb of a simulated player: the player bot's thumb (BotThumb), held a little off the way
// the bot means, as a person's is. The drag's direction drifts by up to WobbleDegrees, toward a
// new angle drawn from the one random source every second or so, so runs with different seeds
// take slightly different paths and a level's finish time shows its spread. A wobble of 0 is
// the bot itself.
#include "gameplay/bot/BotThumb.h"
#include "platform/core/Input.h"

namespace Tools {

class SimulatedThumb final : public Engine::InputSource {
public:
    SimulatedThumb(Engine::World& world, float wobbleDegrees, bool buysUpgrades);

    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

private:
    BotThumb _thumb;
    float _wobble;        // radians
    float _angle = 0.0f;  // radians, now
    float _target = 0.0f;
    int _untilNext = 0;  // frames before a new target angle
};

}  // namespace Tools
