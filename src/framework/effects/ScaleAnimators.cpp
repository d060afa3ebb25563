/*
 * Animates local scale with tweens kept in a RunState, so a copied component does not take over a
 * running one. ScaleFromZero works out its two end scales in Awake, and its enable and disable
 * callbacks move between them. SineWaveScale takes a rest scale once, then runs one
 * shrink-and-grow sequence whose completion calls SetValues for the next.
 */
#include "framework/effects/ScaleAnimators.h"

#include <algorithm>

#include "platform/math/Random.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

// ---- ScaleFromZero ----

void ScaleFromZero::Awake() {
    const Vector3 full = InheritGrownScale ? GetTransform().LocalScale() : GrownScale;
    _originalScale = full;
    // Flattens just the chosen axes: a full scale of (2, 2, 2) with only Y set gives (2, 0, 2).
    _zeroScale = {X ? 0.0f : full.x, Y ? 0.0f : full.y, Z ? 0.0f : full.z};
    if (AnimateOnAwake) Shrink();
}

void ScaleFromZero::OnEnable() {
    const float delay = RandomDelay ? Random::Range(MinDelay, MaxDelay) : Delay;
    // The flag is cleared before the early return, so without AnimateOnAwake the first enable
    // leaves the scale alone and the second one animates.
    const bool first = *_isFirstTime;
    _isFirstTime = false;
    if (first && !AnimateOnAwake) return;
    Shrink();
    PlayAnimation(delay);
}

void ScaleFromZero::OnDisable() {
    _grow->Kill();
    Shrink();
}

void ScaleFromZero::Shrink() { GetTransform().SetLocalScale(_zeroScale); }

void ScaleFromZero::PlayAnimation(float delay) {
    _grow->Kill();
    *_grow = Tweens::Scale(GetTransform(), _originalScale, DurationInSec)
                 .SetDelay(std::max(delay, 0.0f))
                 .SetOwner(*this)
                 .OnComplete([this] { OnGrowComplete.Invoke(); });
    if (EaseType == Ease::OutBack) {
        _grow->SetEase(EaseType, Overshoot);
    } else {
        _grow->SetEase(EaseType);
    }
}

// ---- SineWaveScale ----

void SineWaveScale::Awake() {
    if (InitializeOnAwake) Initialize();
}

void SineWaveScale::Initialize() {
    if (!*_initialized) {
        const Vector3 s = GetTransform().LocalScale();
        initialScale = s.SqrMagnitude() < 1e-10f ? Vector3::One() : s;
        _initialized = true;
    }
    _running = true;
    SetValues();
}

void SineWaveScale::SetValues() {
    _cycle->Kill();
    // The two swings are drawn apart: with ScaleFactor 0.1 and RandomScaleFactor 0.05, the low
    // point lies between 0.85 and 0.9 of the rest scale.
    const float small = ScaleFactor + Random::Range(0.0f, RandomScaleFactor);
    const float big = ScaleFactor + Random::Range(0.0f, RandomScaleFactor);
    randDuration = std::max(ScaleTime * (1.0f + Random::Range(-RandomSpeedFactor, RandomSpeedFactor)), MinLegSeconds);
    Transform& t = GetTransform();
    *_cycle = Tweens::CreateSequence()
                  .Append(Tweens::Scale(t, initialScale * (1.0f - small), randDuration).SetEase(Ease::InOutSine))
                  .Append(Tweens::Scale(t, initialScale * (1.0f + big), randDuration).SetEase(Ease::InOutSine))
                  .SetOwner(*this)
                  .OnComplete([this] { SetValues(); });
}

void SineWaveScale::OnEnable() {
    // Breathing that was stopped by a disable picks up again when the object comes back.
    if (*_running && !_cycle->IsActive()) SetValues();
}

void SineWaveScale::OnDisable() {
    // _running stays set, which is what lets OnEnable start a new cycle.
    _cycle->Kill();
    Tweens::Kill(GetTransform());
}

}  // namespace Brindle::Scripts::Utilities
