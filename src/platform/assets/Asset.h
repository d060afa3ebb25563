#pragma once
// Scriptable assets: shared data objects that live outside scenes and outlive them. The
// registry enables an asset when it is loaded for play, which runs its OnEnable hook.
#include <string>

#include "platform/core/Object.h"

namespace Engine {

class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string name) : Object(std::move(name)) {}

    // Run once, the first time the asset is loaded for play, before its first OnEnable.
    virtual void Awake() {}
    // Run when the asset is loaded for play (and again after each disable).
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    // Registry use.
    void EnableForPlay();
    void DisableForPlay();

private:
    bool _enabled = false;
    bool _awoken = false;
};

}  // namespace Engine
