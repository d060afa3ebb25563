#pragma once
// Owns the world's scriptable assets by name; assets outlive the scenes that use them.
// "Resources" are assets that code loads by name at run time (Load<T>).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Asset.h"

namespace Engine {

class AssetRegistry {
public:
    AssetRegistry() = default;
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;
    ~AssetRegistry();

    // Adds an asset under its Name. A second asset with the same name is refused (logged) and
    // null is returned.
    template <class T>
    T* Add(std::unique_ptr<T> asset) {
        T* raw = asset.get();
        return AddAsset(std::unique_ptr<Asset>(std::move(asset))) ? raw : nullptr;
    }
    // Makes and adds an asset; null (logged) when the name is taken.
    template <class T, class... Args>
    T* Create(std::string name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        // Through Object: an asset type may have a field of its own called Name.
        static_cast<Object&>(*asset).Name = std::move(name);
        return Add(std::move(asset));
    }

    Asset* Find(const std::string& name) const;
    template <class T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(Find(name));
    }
    // Engine resources by name; logs a warning when nothing of that name and type exists.
    template <class T>
    T* Load(const std::string& name) const {
        T* found = Find<T>(name);
        if (!found) WarnMissing(name);
        return found;
    }
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> out;
        for (const auto& a : _order) {
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        }
        return out;
    }

    // Runs the enable hook of every asset not yet enabled (loading for play), in added order.
    void EnableAll();
    void DisableAll();
    bool Remove(const std::string& name);
    size_t Count() const { return _assets.size(); }

private:
    bool AddAsset(std::unique_ptr<Asset> asset);
    static void WarnMissing(const std::string& name);

    std::unordered_map<std::string, std::unique_ptr<Asset>> _assets;
    std::vector<Asset*> _order;
};

}  // namespace Engine
