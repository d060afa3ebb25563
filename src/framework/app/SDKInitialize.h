#pragma once
// The start-up object reserved for platform services: the first copy survives scene loads and
// later copies remove their objects (Instance() is the first). No external service is
// initialised: the game uses none. Its hide/show handler pauses game time while something else
// covers the game.
#include "framework/app/BrindleSingleton.h"

namespace Brindle::Scripts::Utilities {

class SDKInitialize final : public BrindleSingleton_DontDestroyOnLoad<SDKInitialize> {
public:
    void Start() override {}
    void InitCallback() {}
    // Time scale 1 when the game is shown again, 0 while it is hidden (never an earlier scale).
    void OnGameVisibilityChanged(bool isGameShown);
};

}  // namespace Brindle::Scripts::Utilities
