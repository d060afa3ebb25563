#include "gameplay/player/PlayerUpgrades.h"

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/stations/PlayerAttack.h"
#include "platform/core/World.h"

namespace {

// The player's upgrades are the player's only: helpers walk with the same motor and carry with the
// same stack, with upgrades of their own.
bool OnPlayer(const Engine::Component& c) {
    const auto* carrier = c.Owner().GetComponent<PlayerCollectable>();
    return !carrier || carrier->IsPlayer();
}

template <class T>
bool Wire(Engine::World& world, Engine::Ref<Gameplay::Upgrade> T::*field,
          const Engine::Ref<Gameplay::Upgrade>& upgrade) {
    std::vector<T*> all = world.FindAll<T>(true);
    std::erase_if(all, [](const T* c) { return !OnPlayer(*c); });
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
