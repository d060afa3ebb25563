#pragma once
// Scale animators for ambient motion and pop-ins:
// - ScaleFromZero grows the object from a flattened scale to its full scale each time it is
//   enabled (the first time only with AnimateOnAwake), and flattens it when disabled.
// - SineWaveScale shrinks and grows the object for ever with random amplitude and speed.
#include "framework/effects/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::Utilities {

class ScaleFromZero : public Engine::Component {
public:
    Engine::ResponseList OnGrowComplete;
    bool AnimateOnAwake = true;
    bool InheritGrownScale = true;  // the full scale is the object's scale at set-up
    Engine::Vector3 GrownScale{1, 1, 1};
    bool X = true, Y = true, Z = true;  // axes that start from 0
    float DurationInSec = 0.25f;
    bool RandomDelay = false;
    float Delay = 0.0f;
    float MinDelay = 0.0f, MaxDelay = 0.0f;
    Engine::Ease EaseType = Engine::Ease::OutBack;
    float Overshoot = 1.70158f;  // of the OutBack ease

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void PlayAnimation(float delay);
    void Shrink();

private:
    Engine::Vector3 _originalScale{1, 1, 1};
    Engine::Vector3 _zeroScale{0, 0, 0};
    RunState<bool> _isFirstTime{true};
    RunState<Engine::Tween> _grow;
};

class SineWaveScale : public Engine::Component {
public:
    // Shortest leg, so a zero or tiny ScaleTime cannot loop every frame.
    static constexpr float MinLegSeconds = 1.0f / 60.0f;

    bool InitializeOnAwake = true;
    float ScaleTime = 1.0f;          // seconds per leg
    float RandomSpeedFactor = 0.0f;  // 0..1: legs last ScaleTime x (1 +- this)
    float ScaleFactor = 0.1f;        // swing as a fraction of the rest scale
    float RandomScaleFactor = 0.0f;  // 0..1: extra random swing

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Takes the rest scale (the first time only: a later call would read a mid-swing scale) and
    // starts the breathing.
    void Initialize();
    // One shrink-and-grow cycle with fresh random values; chains the next.
    void SetValues();

    Engine::Vector3 InitialScale() const { return initialScale; }
    float RandDuration() const { return randDuration; }

private:
    Engine::Vector3 initialScale{1, 1, 1};
    float randDuration = 1.0f;
    RunState<bool> _initialized;
    RunState<bool> _running;
    RunState<Engine::Tween> _cycle;
};

}  // namespace Brindle::Scripts::Utilities
