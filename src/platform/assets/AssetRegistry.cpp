/*
 * Holds each asset in two places: a map that owns it by name and a list of raw pointers that keeps
 * the added order. AddAsset and Remove must change both together, since the list points at what
 * the map owns. Enabling and disabling walk the list.
 */
#include "platform/assets/AssetRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine {

// Disable hooks run here, while the map still owns the assets.
AssetRegistry::~AssetRegistry() { DisableAll(); }

bool AssetRegistry::AddAsset(std::unique_ptr<Asset> asset) {
    if (!asset) return false;
    if (_assets.count(asset->Name)) {
        Log::Error("An asset named \"" + asset->Name + "\" is already loaded; the second one is ignored");
        return false;
    }
    Asset* raw = asset.get();
    // The key is a copy of Name, so renaming an asset later does not move it.
    _assets.emplace(raw->Name, std::move(asset));
    _order.push_back(raw);
    return true;
}

Asset* AssetRegistry::Find(const std::string& name) const {
    auto it = _assets.find(name);
    return it == _assets.end() ? nullptr : it->second.get();
}

void AssetRegistry::WarnMissing(const std::string& name) {
    Log::Warning("No resource named \"" + name + "\" of the asked type is loaded");
}

void AssetRegistry::EnableAll() {
    // Enable hooks may add assets; index so the new ones are enabled too.
    for (size_t i = 0; i < _order.size(); ++i) _order[i]->EnableForPlay();
}

void AssetRegistry::DisableAll() {
    for (auto* a : _order) a->DisableForPlay();
}

bool AssetRegistry::Remove(const std::string& name) {
    auto it = _assets.find(name);
    if (it == _assets.end()) return false;
    it->second->DisableForPlay();
    // The raw pointer must leave the list before the map erases, and so destroys, the asset.
    _order.erase(std::remove(_order.begin(), _order.end(), it->second.get()), _order.end());
    _assets.erase(it);
    return true;
}

}  // namespace Engine
