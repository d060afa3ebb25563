#pragma once
// Camera shake: a source asset describes one kind of shake; listeners on virtual cameras register
// with the sources they answer. Shake() drives every registered listener's noise gains from the
// source's amplitude and frequency down to 0 over its duration (OutQuad, game time).
//
// A listener owns the tweens it starts (they stop when it is destroyed), a new shake replaces the
// one running (the newest wins), and a listener whose set-up found no noise channel ignores shakes.
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/render/VirtualCamera.h"

namespace Brindle::Scripts::Utilities {

class CameraShakeListener;

class CameraShakeSource final : public Engine::Asset {
public:
    static constexpr const char* MenuEntry = "Brindle/Camera Shake";
    static constexpr const char* DefaultAssetName = "New Shake";

    float Amplitude = 1.0f;  // noise amplitude gain at the start
    float Frequency = 2.0f;  // noise frequency gain at the start
    float Duration = 2.0f;   // seconds for both gains to fall to 0

    // Every registered listener, newest registration first, over a snapshot of the list.
    void Shake();
    void RegisterListener(CameraShakeListener& listener);
    // Removes the first registration of `listener`, if any.
    void UnregisterListener(const CameraShakeListener& listener);
    size_t ListenerCount() const { return _listeners.Count(); }

private:
    Engine::ListenerList<CameraShakeListener> _listeners;
};

class CameraShakeListener final : public Engine::Component {
public:
    std::vector<Engine::Ref<CameraShakeSource>> Sources;

    void OnShake(float amp, float freq, float duration);
    void SetAmplitude(float amp);
    void SetFrequency(float freq);
    // The set-up found a virtual camera with a noise channel.
    bool IsReady() const { return static_cast<bool>(_noiseChannel); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A shake in progress ends with the gains at 0.
    void OnDestroy() override;

private:
    Engine::Ref<Engine::VirtualCamera> _virtualCamera;
    Engine::Ref<Engine::NoiseChannel> _noiseChannel;
};

// A call target for response lists (a purchase, a button): shakes its source.
class CameraShakeCaller final : public Engine::Component {
public:
    Engine::Ref<CameraShakeSource> Source;

    void Shake();
};

}  // namespace Brindle::Scripts::Utilities
