#include "gameplay/player/PlayerUpgrades.h"

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/stations/PlayerAttack.h"
#include "platform/core/World.h"

namespace {

template <class T>
bool Wire(Engine::World& world, Engine::Ref<Gameplay::Upgrade> T::*field,
          const Engine::Ref<Gameplay::Upgrade>& upgrade) {
    const std::vector<T*> all = world.FindAll<T>(true);
    for (T* c : all) {
        if ((c->*field).Get() || !upgrade.Get()) continue;
        c->*field = upgrade;
        Gameplay::LoadUpgrade(upgrade);
    }
    return !all.empty() || !upgrade.Get();
}

}  // namespace

void PlayerUpgrades::Start() { _complete = Apply(); }

void PlayerUpgrades::Update() {
    // A scene search is not free: a missing kind is looked for twice a second, not every frame.
    if (!_complete && ++_framesSinceApply >= RetryFrames) {
        _framesSinceApply = 0;
        _complete = Apply();
    }
}

bool PlayerUpgrades::Apply() {
    Engine::World& world = GetWorld();
    const bool motor = Wire(world, &PlayerMotor::SpeedUpgrade, SpeedUpgrade);
    const bool carry = Wire(world, &PlayerCollectable::CarryUpgrade, CarryUpgrade);
    const bool attack = Wire(world, &PlayerAttack::HarvestUpgrade, HarvestUpgrade);
    return motor && carry && attack;
}
