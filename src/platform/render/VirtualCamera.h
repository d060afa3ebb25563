#pragma once
// Virtual cameras: a placement that drives a real Camera, plus an optional noise channel that
// shakes it. Each late frame the live virtual camera (enabled, on an active object, highest
// Priority; ties: the most recently enabled) copies its position and rotation, with the noise
// offset, onto its target camera (TargetCamera, or the main camera when empty). Move the virtual
// camera's object in Update (or earlier in LateUpdate), never the driven camera.
//
// Noise: a NoiseProfile asset gives six channels (position x, y, z in world units; rotation x, y,
// z in degrees), each a sum of sine waves of a frequency (Hz) and amplitude; the noise channel
// scales all amplitudes by AmplitudeGain and all frequencies by FrequencyGain. Gains of 0 give no
// offset. Time is game time.
#include <array>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Camera;

struct NoiseWave {
    float Frequency = 1.0f;  // Hz
    float Amplitude = 0.0f;  // world units (position) or degrees (rotation)
    float Phase = 0.0f;      // radians
};

class NoiseProfile : public Asset {
public:
    // 0..2 position x, y, z; 3..5 rotation x, y, z.
    std::array<std::vector<NoiseWave>, 6> Channels;

    // Offset at time t (seconds) with the gains applied.
    void Evaluate(float time, float amplitudeGain, float frequencyGain, Vector3& position, Vector3& rotationDeg) const;
    // A six-axis shake: small position waves and larger rotation waves at unrelated frequencies.
    static std::unique_ptr<NoiseProfile> SixDShake(std::string name = "6D Shake");
};

// The multi-channel noise stage of a virtual camera (on the same object).
class NoiseChannel final : public Component {
public:
    Ref<NoiseProfile> Profile;
    float AmplitudeGain = 1.0f;
    float FrequencyGain = 1.0f;

    // The offset now (zero without a profile).
    void Offset(float time, Vector3& position, Vector3& rotationDeg) const;
};

class VirtualCamera final : public Component {
public:
    int Priority = 10;
    Ref<Camera> TargetCamera;

    NoiseChannel* Noise() const;
    // The virtual camera that drives cameras now, or null.
    static VirtualCamera* Live();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Writes the pose (with noise) to the driven camera; LateUpdate calls it for the live camera.
    void Apply();
    void RemapReferences(const ReferenceMap& map) override;

private:
    uint64_t _enableOrder = 0;
};

}  // namespace Engine
