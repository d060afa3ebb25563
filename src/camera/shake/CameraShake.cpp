#include "camera/shake/CameraShake.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Utilities {

void CameraShakeSource::Shake() {
    _listeners.ForEachNewestFirst([this](CameraShakeListener& l) { l.OnShake(Amplitude, Frequency, Duration); });
}

void CameraShakeSource::RegisterListener(CameraShakeListener& listener) { _listeners.Register(listener); }

void CameraShakeSource::UnregisterListener(const CameraShakeListener& listener) { _listeners.Unregister(listener); }

void CameraShakeListener::Awake() {
    _virtualCamera = Owner().GetComponent<Engine::VirtualCamera>();
    if (!_virtualCamera) {
        Engine::Log::Error("A VirtualCamera component must be present on this camera shake listener", &Owner());
        return;
    }
    _noiseChannel = _virtualCamera->Noise();
    if (!_noiseChannel) {
        Engine::Log::Error("Please make sure there is a valid noise channel on this virtual camera", &Owner());
        return;
    }
    if (!_noiseChannel->Profile) Engine::Log::Error("Please select \"6D Shake\" noise profile", &Owner());
}

void CameraShakeListener::OnEnable() {
    for (const auto& s : Sources) {
        if (CameraShakeSource* source = s.Get()) source->RegisterListener(*this);
    }
}

void CameraShakeListener::OnDisable() {
    for (const auto& s : Sources) {
        if (CameraShakeSource* source = s.Get()) source->UnregisterListener(*this);
    }
}

void CameraShakeListener::OnDestroy() {
    // Destroyed in the middle of a shake (the camera staying): the tweens stop with this listener,
    // so the gains go where the shake would have left them, or the camera would shake on.
    if (Engine::Tweens::Kill(*this) > 0) {
        SetAmplitude(0.0f);
        SetFrequency(0.0f);
    }
}

void CameraShakeListener::OnShake(float amp, float freq, float duration) {
    if (!_noiseChannel) return;  // set-up failed (logged then): nothing to drive
    // The newest shake wins: the tweens of an earlier one stop where they are.
    Engine::Tweens::Kill(*this);
    SetAmplitude(amp);
    SetFrequency(freq);
    const float d = duration > 0.0f ? duration : 0.0f;
    Engine::Tweens::Value(
        amp, 0.0f, d, [this](float v) { SetAmplitude(v); }, this)
        .SetEase(Engine::Ease::OutQuad);
    Engine::Tweens::Value(
        freq, 0.0f, d, [this](float v) { SetFrequency(v); }, this)
        .SetEase(Engine::Ease::OutQuad);
}

void CameraShakeListener::SetAmplitude(float amp) {
    if (Engine::NoiseChannel* n = _noiseChannel.Get()) n->AmplitudeGain = amp;
}

void CameraShakeListener::SetFrequency(float freq) {
    if (Engine::NoiseChannel* n = _noiseChannel.Get()) n->FrequencyGain = freq;
}

void CameraShakeCaller::Shake() {
    if (CameraShakeSource* s = Source.Get()) s->Shake();
}

}  // namespace Brindle::Scripts::Utilities
