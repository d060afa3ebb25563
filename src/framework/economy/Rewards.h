#pragma once
// Rewards: assets that pay the player when asked. Consumable rewards pay any number of times;
// non-consumable ones pay once and remember it in the save store (SaveKey + "_isPaid"), also
// across restarts: the paid flag is read on first use and a second payment is refused.
#include <string>

#include "platform/assets/Asset.h"

namespace Engine {
class Transform;
}

namespace Brindle::Scripts::RewardSystem {

class IPayableConsumable {
public:
    virtual ~IPayableConsumable() = default;
    virtual int GetAmount() const = 0;
    virtual void Pay() = 0;
};

class IPayableNonConsumable {
public:
    virtual ~IPayableNonConsumable() = default;
    virtual void Pay() = 0;
};

class RewardItemConsumable : public Engine::Asset, public IPayableConsumable {
public:
    bool RandomAmount = false;
    int MinAmount = 0;
    int MaxAmount = 0;  // inclusive
    int Amount = 0;     // the fixed amount

    // The fixed amount, also when RandomAmount is set.
    int GetAmount() const override { return Amount; }

protected:
    // The amount one payment pays: a uniform draw from MinAmount to MaxAmount (both included) when
    // RandomAmount is set, MinAmount when the range is empty or a single value; else Amount.
    int64_t DrawAmount() const;
};

class RewardItemNonConsumable : public Engine::Asset, public IPayableNonConsumable {
public:
    bool IsPaidBefore = false;
    // The key stem of the paid flag; each reward supplies its own.
    virtual std::string SaveKey() const = 0;

    void Load();
    void Save();
    // Pays once: reads the paid flag if it has not been read yet, refuses when already paid,
    // otherwise pays the item, sets the flag and saves it.
    void Pay() final;

protected:
    virtual void PayItem() = 0;

private:
    bool _loaded = false;
};

class MoneyReward : public RewardItemConsumable {
public:
    // Adds the amount to the balance (no coins, a non-animated change).
    void Pay() override;
    // The same with a burst of `spawnCoinsCount` coins flying from `source` to the balance text
    // (an animated change).
    void Pay(int spawnCoinsCount, Engine::Transform& source);
};

}  // namespace Brindle::Scripts::RewardSystem
