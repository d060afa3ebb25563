#pragma once
// An upgrade: a persisted level in 1..MaximumLevel with a cost curve (price of the next level) and
// a value curve (worth of the current level). The level is stored under UniqueSaveKey + "_Level";
// an upgrade without a key is logged and kept in memory only, so unkeyed upgrades never share a
// record. A stored level below 1 reads as 1.
#include <functional>
#include <string>

#include "framework/economy/IncrementalValue.h"
#include "platform/assets/Asset.h"
#include "platform/core/Event.h"
#include "platform/render/Sprite.h"

namespace Brindle_Upgradables::Scripts {

class UpgradableSo : public Engine::Asset {
public:
    // Raised after every level change made through SetLevel or Upgrade().
    Engine::Event<> OnLevelChanged;
    bool EditSaveKey = false;  // authoring flag
    std::string UniqueSaveKey;
    std::string Name;
    Engine::Ref<Engine::Sprite> Icon;
    int MaximumLevel = 9999;
    bool IsMaxedOut = false;
    // Raised on every upgrade; an event asset (see RaisableEvent.h).
    Engine::Ref<Engine::Asset> UpgradeEvent;
    // Authoring reference to the game's level value; not read at run time.
    Engine::Ref<Engine::Asset> CurrentGameLevel;
    IncrementalValue CostDetails;
    IncrementalValue ValueDetails;

    int Level() const { return _level; }
    // No clamping and no saving; OnLevelChanged runs.
    void SetLevel(int value);
    double CurrentValue() const { return ValueDetails.GetValueOnLevel(_level); }
    // The price of going from the current level to the next.
    double UpgradeCost() const { return CostDetails.GetValueOnLevel(_level); }
    // Whether another level can be bought: not maxed out and below MaximumLevel.
    bool CanUpgrade() const { return !IsMaxedOut && _level < MaximumLevel; }

    // Advances one level (nothing when maxed out): raise UpgradeEvent, check the maximum, save,
    // OnLevelChanged. Buys nothing by itself.
    void Upgrade();
    void CheckIfMaxedOut();
    void Save();
    void Load();

    std::string SaveKey() const { return UniqueSaveKey + "_Level"; }

private:
    // False (logged once) when the upgrade has no key to persist under.
    bool HasSaveKey() const;

    int _level = 1;
    mutable bool _warnedNoKey = false;
    mutable bool _warnedNoEvent = false;
};

}  // namespace Brindle_Upgradables::Scripts
