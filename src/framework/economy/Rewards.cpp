/*
 * Pays rewards: a money reward draws an amount for each payment and adds it to the balance, while
 * a non-consumable checks its paid flag, pays through PayItem and then records the flag. The save
 * store is looked up on each use, and without one the flag lives in memory only.
 */
#include "framework/economy/Rewards.h"

#include "framework/economy/BalanceManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/SaveStore.h"

namespace Brindle::Scripts::RewardSystem {

namespace {
Engine::SaveStore* Store() {
    Engine::World* world = Engine::World::Current();
    return world ? world->Saves() : nullptr;
}
}  // namespace

int64_t RewardItemConsumable::DrawAmount() const {
    if (!RandomAmount) return Amount;
    if (MinAmount >= MaxAmount) return MinAmount;
    // 64-bit span: MaxAmount = 2^31 - 1 must not overflow max + 1.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(MaxAmount) - static_cast<int64_t>(MinAmount)) + 1;
    // Rejection keeps the draw uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 10 the limit ends in 610 and the top six values, which would favour the
    // remainders 0 to 5, are drawn again.
    uint64_t bits = Engine::Random::NextBits();
    while (bits >= limit) bits = Engine::Random::NextBits();
    return static_cast<int64_t>(MinAmount) + static_cast<int64_t>(bits % span);
}

void MoneyReward::Pay() { Brindle::Scripts::Manager::BalanceManager::AddToBalance(static_cast<double>(DrawAmount())); }

void MoneyReward::Pay(int spawnCoinsCount, Engine::Transform& source) {
    Brindle::Scripts::Manager::BalanceManager::AddToBalance(static_cast<double>(DrawAmount()), spawnCoinsCount, source);
}

void RewardItemNonConsumable::Load() {
    Engine::SaveStore* store = Store();
    IsPaidBefore = store ? store->LoadBool(SaveKey() + "_isPaid", false) : IsPaidBefore;
    _loaded = true;
}

void RewardItemNonConsumable::Save() {
    if (Engine::SaveStore* store = Store()) store->SaveBool(SaveKey() + "_isPaid", IsPaidBefore);
}

void RewardItemNonConsumable::Pay() {
    // With a store present, the first read replaces whatever IsPaidBefore held, giving false when
    // no record exists.
    if (!_loaded) Load();
    if (IsPaidBefore) {
        Engine::Log::Info("Reward \"" + SaveKey() + "\" was paid before; not paid again", this);
        return;
    }
    PayItem();
    IsPaidBefore = true;
    Save();
}

}  // namespace Brindle::Scripts::RewardSystem
