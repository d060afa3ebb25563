#pragma once
// Test-scene driver for the framework's feedback effects, fired from the keyboard and the pointer:
//   C  floating text "Hi" at the pointer (orange), then a coin burst at viewport (0.5, 0.25)
//   A  +50 on a scratch balance with 15 coins from the screen centre, a red screen flash,
//      x position back to 0, a shake of ExplosionSource
//   F  slow motion to 0.2 (0.25 s transitions, 2 s hold); moves itself 3 units along x
//   G  a 20-frame freeze
//   pointer press: "WORLD POS" (red) at the object hit by a ray through the pointer
// It never touches the player's saved money: key A adds to a balance of its own.
//
// With Showcase set it also plays C (at the screen centre) and then A by itself every
// ShowcaseSeconds of real time, so the scene shows its effects without input (attract mode,
// window tests).
#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Brindle::Scripts {

class PackageTest : public Engine::Component {
public:
    // The camera-shake source shaken by key A (empty: no shake).
    Engine::Ref<Engine::Asset> ExplosionSource;
    bool Showcase = false;
    float ShowcaseSeconds = 3.0f;

    void Update() override;

    void FloatingTextAndCoins(Engine::Vector2 screenPosition);  // key C
    void MoneyFlashAndShake();                                  // key A
    void SlowMotion();                                          // key F
    void Freeze();                                              // key G
    // Floating text at the object under a screen point, when a ray hits one.
    void WorldText(Engine::Vector2 screenPosition);
    // A coin burst around this object's screen point (for editor-bound events).
    void SpawnCoinsOnWorldPos();

    double ScratchBalance() const { return _scratchBalance; }

private:
    void SpawnCoins(int amount, Engine::Vector2 viewport);
    double _scratchBalance = 0.0;
    float _showcaseClock = 0.0f;
    int _showcaseStep = 0;
};

}  // namespace Brindle::Scripts
