/*
 * Picks one of the enabled virtual cameras and writes its pose, with optional shake, onto a real
 * camera. OnEnable and OnDisable keep a process-wide list that Live searches. Each LateUpdate asks
 * Live again, and only the winner goes on to Apply, which adds the noise channel's offset. The
 * virtual camera's own transform is not changed, so shake does not build up from frame to frame.
 */
#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/render/Camera.h"

namespace Engine {

namespace {
std::vector<Ref<VirtualCamera>>& EnabledList() {
    static std::vector<Ref<VirtualCamera>> list;
    return list;
}
uint64_t& EnableCounter() {
    static uint64_t n = 0;
    return n;
}
}  // namespace

void NoiseProfile::Evaluate(float time, float amplitudeGain, float frequencyGain, Vector3& position,
                            Vector3& rotationDeg) const {
    position = rotationDeg = Vector3::Zero();
    if (amplitudeGain == 0.0f) return;
    for (int axis = 0; axis < 6; ++axis) {
        float sum = 0.0f;
        for (const NoiseWave& w : Channels[static_cast<size_t>(axis)]) {
            // With both gains at 1, a 1 Hz wave of amplitude 0.05 and phase 0 gives sin(pi / 2) *
            // 0.05 = 0.05 at time 0.25.
            sum += w.Amplitude *
                   Engine::PortableMath::Sin(2.0f * Engine::Pi * w.Frequency * frequencyGain * time + w.Phase);
        }
        sum *= amplitudeGain;
        if (axis < 3) {
            position[axis] = sum;
        } else {
            rotationDeg[axis - 3] = sum;
        }
    }
}

std::unique_ptr<NoiseProfile> NoiseProfile::SixDShake(std::string name) {
    auto p = std::make_unique<NoiseProfile>();
    p->Name = std::move(name);
    // Frequencies in Hz picked to avoid common multiples so the motion does not visibly repeat.
    const float posFreq[3] = {3.1f, 3.7f, 2.3f};
    const float rotFreq[3] = {2.9f, 3.3f, 4.1f};
    for (int i = 0; i < 3; ++i) {
        // Each axis gets a slow strong wave and a faster weak one: position x runs at 3.1 Hz and
        // 3.1 * 2.7 = 8.37 Hz. At gain 1 an axis moves at most 0.05 + 0.02 = 0.07 units, or turns
        // at most 0.8 + 0.3 = 1.1 degrees.
        p->Channels[static_cast<size_t>(i)] = {{posFreq[i], 0.05f, 0.3f * static_cast<float>(i)},
                                               {posFreq[i] * 2.7f, 0.02f, 1.1f}};
        p->Channels[static_cast<size_t>(i + 3)] = {{rotFreq[i], 0.8f, 0.7f * static_cast<float>(i)},
                                                   {rotFreq[i] * 2.3f, 0.3f, 2.0f}};
    }
    return p;
}

void NoiseChannel::Offset(float time, Vector3& position, Vector3& rotationDeg) const {
    position = rotationDeg = Vector3::Zero();
    if (const NoiseProfile* p = Profile.Get()) p->Evaluate(time, AmplitudeGain, FrequencyGain, position, rotationDeg);
}

NoiseChannel* VirtualCamera::Noise() const { return HasOwner() ? Owner().GetComponent<NoiseChannel>() : nullptr; }

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    auto& list = EnabledList();
    // Dropping empty references first lets the loop below use r.Get() without a null test.
    std::erase_if(list, [](const Ref<VirtualCamera>& r) { return !r; });
    for (const auto& r : list) {
        VirtualCamera* v = r.Get();
        if (!v->IsActiveAndEnabled()) continue;
        if (!best || v->Priority > best->Priority ||
            (v->Priority == best->Priority && v->_enableOrder > best->_enableOrder)) {
            best = v;
        }
    }
    return best;
}

void VirtualCamera::OnEnable() {
    // Enabling again takes a higher number, so of two cameras at priority 10 the one switched on
    // last wins.
    _enableOrder = ++EnableCounter();
    EnabledList().emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase_if(EnabledList(), [&](const Ref<VirtualCamera>& r) { return !r || r.Get() == this; });
}

void VirtualCamera::LateUpdate() {
    if (Live() == this) Apply();
}

void VirtualCamera::Apply() {
    Camera* cam = TargetCamera.Get();
    World* world = HasOwner() ? Owner().GetWorld() : nullptr;
    if (!cam && world) cam = Camera::Main(*world);
    if (!cam || !cam->HasOwner()) return;
    const Transform& t = GetTransform();
    Vector3 pos = t.Position();
    Quaternion rot = t.Rotation();
    if (const NoiseChannel* n = Noise(); n && n->Enabled() && world) {
        Vector3 dp, dr;
        n->Offset(static_cast<float>(world->GetTime().GameTime()), dp, dr);
        // Position noise in the camera's own axes, rotation noise on top of its rotation.
        pos += rot * dp;
        // The position has to be offset before this line, while rot is still the unshaken
        // rotation.
        rot = rot * Quaternion::Euler(dr);
    }
    cam->GetTransform().SetPositionAndRotation(pos, rot);
}

// A further scene reference added to this class would need its own call here.
void VirtualCamera::RemapReferences(const ReferenceMap& map) { map.RemapInPlace(TargetCamera); }

}  // namespace Engine
