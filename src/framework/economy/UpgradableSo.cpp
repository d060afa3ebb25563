#include "framework/economy/UpgradableSo.h"

#include <algorithm>

#include "framework/economy/RaisableEvent.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"

namespace Brindle_Upgradables::Scripts {

namespace {
Engine::SaveStore* Store() {
    Engine::World* world = Engine::World::Current();
    return world ? world->Saves() : nullptr;
}
}  // namespace

void UpgradableSo::SetLevel(int value) {
    _level = value;
    OnLevelChanged.Invoke();
}

void UpgradableSo::Upgrade() {
    // No level to gain (a stored or set level already at the maximum counts, whatever the flag
    // says): no event, no save; the flag is brought in line.
    if (!CanUpgrade()) {
        CheckIfMaxedOut();
        return;
    }
    _level += 1;
    auto* event = dynamic_cast<Brindle::Scripts::ScriptableEvent::IRaisableEvent*>(UpgradeEvent.Get());
    if (event) {
        event->Raise();
    } else if (!_warnedNoEvent) {
        _warnedNoEvent = true;
        Engine::Log::Warning("Upgrade \"" + Object::Name + "\" has no UpgradeEvent to raise; the level still changes",
                             this);
    }
    CheckIfMaxedOut();
    Save();
    OnLevelChanged.Invoke();
}

void UpgradableSo::CheckIfMaxedOut() {
    if (_level < MaximumLevel) {
        IsMaxedOut = false;
    } else {
        _level = MaximumLevel;
        IsMaxedOut = true;
    }
}

bool UpgradableSo::HasSaveKey() const {
    if (!UniqueSaveKey.empty()) return true;
    if (!_warnedNoKey) {
        _warnedNoKey = true;
        Engine::Log::Warning("Upgrade \"" + Object::Name + "\" has no UniqueSaveKey; its level is not saved", this);
    }
    return false;
}

void UpgradableSo::Save() {
    if (!HasSaveKey()) return;
    if (Engine::SaveStore* store = Store()) store->SaveInt(SaveKey(), _level);
}

void UpgradableSo::Load() {
    if (!HasSaveKey()) return;
    Engine::SaveStore* store = Store();
    if (!store) return;  // nothing persisted in this run: the level in memory stands
    const int stored = store->LoadInt(SaveKey(), 1);
    const int n = std::max(stored, 1);  // a damaged record never gives level 0 (and a free exponential cost)
    _level = std::min(n, MaximumLevel);
    IsMaxedOut = n >= MaximumLevel;
}

}  // namespace Brindle_Upgradables::Scripts
