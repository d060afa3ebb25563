#pragma once
// The asset of one resource kind: its look (unit template, icon) and the player's count of it.
// Invariant kept by Load, Upgrade, Decrease and CheckIfMaxedOut: 0 <= count <= MaximumLevel and
// IsMaxedOut is true exactly when the count equals MaximumLevel (callers only decrease a positive
// count). TakeBack alone may pass the maximum: a unit that exists comes back whatever the count. Writing Level directly stores the value as given. Every change is saved at once.
#include <string>

#include "gameplay/resources/ResourceType.h"
#include "platform/assets/Asset.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class Resource;
namespace Engine {
class SaveStore;
class Sprite;
class Template;
}  // namespace Engine

namespace Gameplay::Base {

class ResourceSo : public Engine::Asset {
public:
    static constexpr const char* DefaultAssetName = "New Resource Type";
    static constexpr const char* LevelKeySuffix = "_Level";

    // True: collected units stay on the player's stack as objects; false: counted only.
    bool IsRealWorldResource = false;
    // Informational; lookups go through PlayerHelper's list order.
    ResourceType Type = ResourceType::Type0;
    // Template spawned for each collected, given or produced unit: the Resource on the root of a
    // unit template. Content files name the template file (see SetPrefabTemplate).
    Engine::Ref<Resource> ResourcePrefab;
    // The unit template ResourcePrefab was taken from, if it came from one.
    Engine::Ref<Engine::Template> PrefabTemplate() const { return _prefabTemplate; }
    // Sets ResourcePrefab to the Resource on the template's root; a template without one is
    // refused (logged) and leaves no prefab.
    void SetPrefabTemplate(Engine::Ref<Engine::Template> unitTemplate);
    // Called after Level, Decrease or Upgrade change the count. Not stored with the asset.
    Engine::Event<> OnLevelChanged;
    // Authoring aid; not read during play.
    bool EditSaveKey = false;
    // Prefix of the persisted key.
    std::string UniqueSaveKey;
    // Display name; not read during play.
    std::string Name;
    Engine::Ref<Engine::Sprite> Icon;
    // Count used when nothing is stored under the key.
    int32_t DefaultValue = 0;
    int32_t MaximumLevel = 9999;
    bool IsMaxedOut = false;

    int32_t Level() const { return _level; }
    // Stores v without clamping, then calls OnLevelChanged. IsMaxedOut is not updated.
    void SetLevel(int32_t v);

    // The save key: UniqueSaveKey followed by "_Level".
    std::string SaveKey() const { return UniqueSaveKey + LevelKeySuffix; }

    // Reads the stored count (DefaultValue when absent), limited to 0..MaximumLevel (a count out of
    // that range is logged). No callback.
    // Uses the current world's save store; with none, nothing is stored, so DefaultValue.
    void Load();
    void Load(const Engine::SaveStore* store);
    // One more, up to MaximumLevel; nothing at all when already maxed out.
    void Upgrade();
    // One less; clears IsMaxedOut.
    void Decrease();
    // One more even at the maximum (a unit handed back that must not be lost); IsMaxedOut stays
    // true while the count is at or above the maximum. Nothing at the int limit.
    void TakeBack();
    void CheckIfMaxedOut();
    // Writes the count under SaveKey() to the current world's save store (flushed at the end of
    // the frame). Every change of the count saves.
    void Save();
    void Save(Engine::SaveStore* store) const;

    // First load for play.
    void Awake() override { Load(); }

    // Authoring access to the private count.
    int32_t RawLevel() const { return _level; }
    void SetRawLevel(int32_t v) { _level = v; }

private:
    mutable std::string _saveKey;  // SaveKey() as last built by Save: a change saves without allocating
    void NotifyChanged();

    int32_t _level = 0;
    Engine::Ref<Engine::Template> _prefabTemplate;
};

}  // namespace Gameplay::Base
