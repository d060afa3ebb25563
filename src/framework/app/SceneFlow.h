#pragma once
// Scene flow of the splash and menu screens: the loading screen, scene-load buttons, the
// frame-rate cap and the guard against a second UI event router.
#include <cstdint>

#include "platform/core/Component.h"

namespace Brindle::Scripts::Utilities {

// Caps the frame rate at set-up (the front end honours the application's target frame rate).
class FpsLimiter final : public Engine::Component {
public:
    int32_t TargetFps = 60;

    void Awake() override;
};

// Splash screen: caps the frame rate at 60 and, 1.75 s of real time after it starts, opens the
// scene at build index SceneToLoad (time scale and slow motion do not stretch the wait).
class LoadingScreen final : public Engine::Component {
public:
    static constexpr float Delay = 1.75f;  // real seconds

    int32_t SceneToLoad = 2;

    void LoadGameScene();
    void Start() override;
};

// Opens the scene at build index SceneIndex when the button on the same object is clicked.
class LoadSceneOnClick final : public Engine::Component {
public:
    int32_t SceneIndex = 2;

    void Clicked();
    void Awake() override;

private:
    bool _warnedNoButton = false;
};

// Sits on the object of a UI event router. At set-up it removes its own object when another
// router that will survive already exists (one kept across scene loads, or one in another loaded
// scene), so a scene that brings its own router keeps the existing one. Routers that arrive
// together in one scene all stay, and a router never removes another.
class SafeEventSystem final : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Brindle::Scripts::Utilities
