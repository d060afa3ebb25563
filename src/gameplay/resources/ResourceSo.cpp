/*
 * Keeps the count of one resource kind, limits it and passes its changes on. Upgrade, Decrease,
 * TakeBack and SetLevel first settle their state and then call NotifyChanged, which saves before
 * it invokes OnLevelChanged, so listeners run after the new count went to the store. Load and
 * CheckIfMaxedOut change the count without saving or notifying.
 */
#include "gameplay/resources/ResourceSo.h"

#include <algorithm>
#include <string>

#include "gameplay/stations/Resource.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"

namespace Gameplay::Base {

void ResourceSo::NotifyChanged() {
    Save();
    if (!OnLevelChanged.Empty()) OnLevelChanged.Invoke();
}

void ResourceSo::SetLevel(int32_t v) {
    _level = v;
    NotifyChanged();
}

void ResourceSo::Save() {
    Engine::World* world = Engine::World::Current();
    Save(world ? world->Saves() : nullptr);
}

void ResourceSo::Save(Engine::SaveStore* store) const {
    if (!store) return;
    _saveKey.assign(UniqueSaveKey).append(LevelKeySuffix);
    store->SaveInt(_saveKey, _level);
}

void ResourceSo::SetPrefabTemplate(Engine::Ref<Engine::Template> unitTemplate) {
    _prefabTemplate = unitTemplate;
    // Cleared first, so a null or refused template cannot leave the previous prefab in place.
    ResourcePrefab.Reset();
    Engine::Template* t = unitTemplate.Get();
    if (!t) return;
    ResourcePrefab = t->Root().GetComponent<Resource>();
    if (!ResourcePrefab) {
        Engine::Log::Error("The unit template " + t->Name + " of " + Name + " has no Resource on its root", this);
    }
}

void ResourceSo::Load() {
    Engine::World* world = Engine::World::Current();
    Load(world ? world->Saves() : nullptr);
}

void ResourceSo::Load(const Engine::SaveStore* store) {
    _saveKey.assign(UniqueSaveKey).append(LevelKeySuffix);  // sized now: Save then never allocates
    const int32_t stored = store ? store->LoadInt(SaveKey(), DefaultValue) : DefaultValue;
    // A count is never negative, nor above the maximum: a damaged or edited save gets the nearest
    // count in range (said once), never a negative count kept and shown.
    const int32_t most = std::max<int32_t>(0, MaximumLevel);
    // The upper bound is held at 0 or more because std::clamp needs its low bound not above its
    // high one. With a maximum of 9999, a stored 12000 becomes 9999 and a stored -3 becomes 0.
    _level = std::clamp(stored, 0, most);
    if (stored < 0 || stored > most) {
        Engine::Log::Warning("The stored count " + std::to_string(stored) + " of " + SaveKey() + " is outside 0 to " +
                             std::to_string(most) + "; playing " + std::to_string(_level));
    }
    IsMaxedOut = _level >= MaximumLevel;
}

void ResourceSo::Upgrade() {
    if (IsMaxedOut) return;
    // Compared in 64 bits so a count at the int limit cannot wrap.
    const int64_t next = int64_t{_level} + 1;
    _level = static_cast<int32_t>(std::min<int64_t>(next, MaximumLevel));
    // With a maximum of 9999, a count of 9998 becomes 9999 and sets the flag; the next call then
    // returns without a save or callback.
    IsMaxedOut = next >= MaximumLevel;
    NotifyChanged();
}

void ResourceSo::Decrease() {
    const int64_t next = int64_t{_level} - 1;
    // A count that TakeBack raised to 10001 over a maximum of 9999 gives 10000 here, is cut to
    // 9999 and stays maxed out.
    _level = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(next, MaximumLevel), INT32_MIN, INT32_MAX));
    IsMaxedOut = next >= MaximumLevel;
    NotifyChanged();
}

void ResourceSo::TakeBack() {
    // Adding one to INT32_MAX would be signed overflow, which is undefined.
    if (_level == INT32_MAX) return;
    ++_level;
    IsMaxedOut = _level >= MaximumLevel;
    NotifyChanged();
}

void ResourceSo::CheckIfMaxedOut() {
    if (_level < MaximumLevel) {
        IsMaxedOut = false;
    } else {
        _level = MaximumLevel;
        IsMaxedOut = true;
    }
}

}  // namespace Gameplay::Base
