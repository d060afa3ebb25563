#pragma once
// Test-scene driver for the framework's feedback effects, fired from the keyboard and the pointer:
//   C  floating text "Hi" at the pointer (orange), then a coin burst at viewport (0.5, 0.25)
//   A  +50 on a scratch balance with 15 coins from the screen centre, a red screen flash,
//      x position back to 0, a shake of ExplosionSource
//   F  slow motion to 0.2 (0.25 s transitions, 2 s hold); moves itself 3 units along x
//   G  a 20-frame freeze
//   pointer press: "WORLD POS" (red) at the object hit by a ray through the pointer
// It never touches the player's saved money: key A adds to a balance of its own (shown in
// ScratchBalanceText, which the coins fly to), and plays the coin burst without the balance.
//
// The widgets of the test scene, when given, are set up at start and driven by more keys:
//   1 / 2  Bar and Ring progress -0.1 / +0.1;  3  one more filled step on Stepper (wraps);
//   4 / 5  UseCount uses one / gains one.
// With a ShowcaseDelay above 0 the driver also shows its effects once by itself: C (at the
// screen centre) after ShowcaseDelay real seconds, A after twice that (a first look without
// input; the window tests rely on it).
#include <string>

#include "camera/shake/CameraShake.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/ProgressBarStepper.h"
#include "framework/ui/UseCountContainer.h"
#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/ReferenceMap.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Text.h"

namespace Brindle::Scripts {

class PackageTest : public Engine::Component {
public:
    // The camera-shake source shaken by key A (empty: no shake).
    Engine::Ref<Utilities::CameraShakeSource> ExplosionSource;
    // Shows the scratch balance; while enabled it is also where coin bursts fly.
    Engine::Ref<Engine::Text> ScratchBalanceText;
    float ShowcaseDelay = 0.0f;
    Engine::Ref<UI::ProgressBar> Bar;
    Engine::Ref<UI::ProgressBar> Ring;
    Engine::Ref<UI::ProgressBarStepper> Stepper;
    int StepCount = 5;
    Engine::Ref<UI::UseCountContainer> UseCount;
    int UseCountMax = 3;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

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
    void WidgetKeys(const Engine::Input& in);
    void ShowScratchBalance();
    double _scratchBalance = 0.0;
    double _showcaseStart = -1.0;
    int _showcaseStep = 0;
};

}  // namespace Brindle::Scripts
