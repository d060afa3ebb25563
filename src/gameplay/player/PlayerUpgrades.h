#pragma once
// Hands the scene's upgrade assets to the player's components, so a scene wires its upgrades in
// one place (the managers) instead of on the character: the speed upgrade to PlayerMotor, the
// capacity upgrade to PlayerCollectable, the harvest upgrade to PlayerAttack. An upgrade already
// set on a component is left alone. Components that appear later (a character spawned with the
// level) are wired on the frame they are found.
#include "gameplay/player/UpgradeValue.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class PlayerMotor;
class PlayerCollectable;
class PlayerAttack;

class PlayerUpgrades final : public Engine::Component {
public:
    Engine::Ref<Gameplay::Upgrade> SpeedUpgrade;
    Engine::Ref<Gameplay::Upgrade> CarryUpgrade;
    Engine::Ref<Gameplay::Upgrade> HarvestUpgrade;

    void Start() override;
    void Update() override;
    // Wires every component of the three kinds in the loaded scenes; true when all three were found.
    bool Apply();

private:
    static constexpr int RetryFrames = 30;
    bool _complete = false;
    int _framesSinceApply = 0;
};
