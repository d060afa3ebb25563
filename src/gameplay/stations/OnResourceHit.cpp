/*
 * Plays the hit reaction as a chain: the shake's completion starts a short turn back, and that
 * turn's completion writes the stored rest rotation.
 */
#include "gameplay/stations/OnResourceHit.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
// Euler angles read back in 0..360 already; this keeps them there after float noise.
Engine::Vector3 PositiveAngles(Engine::Vector3 e) {
    // For example, -90 becomes 270 and 360 becomes 0, since the upper bound is excluded.
    auto wrap = [](float a) {
        while (a < 0.0f) a += 360.0f;
        while (a >= 360.0f) a -= 360.0f;
        return a;
    };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}
}  // namespace

void OnResourceHit::Awake() {
    if (_hasRest) return;
    _restRotation = GetTransform().Rotation();
    _hasRest = true;
}

void OnResourceHit::Tween() {
    Engine::Transform& t = GetTransform();
    if (!_hasRest) Awake();
    // A shake cut short starts the next one from rest.
    _shake.Kill();
    // The earlier hit may already be in its turn back; left running, that tween would fight the
    // new shake.
    _back.Kill();
    t.SetRotation(_restRotation);

    const float seconds = duration ? duration->Value() : 0.5f;
    const Engine::Vector3 degrees = strength ? strength->Value() : Engine::Vector3{0, 0, 20};
    const int vibrato = vibration ? vibration->Value() : 10;
    const float random = randomness ? randomness->Value() : 90.0f;
    const bool fade = fadeOut ? fadeOut->Value() : true;
    const Engine::Vector3 rest = PositiveAngles(_restRotation.EulerAngles());
    _shake = Engine::Tweens::ShakeRotation(t, seconds, degrees, vibrato, random, fade);
    _shake.SetOwner(*this).OnComplete([this, rest] {
        _back = Engine::Tweens::Rotate(GetTransform(), rest, 0.1f, Engine::RotateMode::Fast);
        // Ends on the stored quaternion itself, so rounding in the Euler conversion cannot add up
        // over many hits.
        _back.SetOwner(*this).OnComplete([this] { GetTransform().SetRotation(_restRotation); });
    });
}
