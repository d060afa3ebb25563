/*
 * Each Tween call restarts the growth from zero toward the scale captured once.
 */
#include "gameplay/stations/OnRegenerate.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void OnRegenerate::Awake() {
    if (_hasRest) return;
    _restScale = GetTransform().LocalScale();
    _hasRest = true;
}

void OnRegenerate::Tween() {
    // Must come before the scale is zeroed below, or zero would be captured as rest.
    if (!_hasRest) Awake();
    Engine::Transform& t = GetTransform();
    _grow.Kill();
    t.SetLocalScale(Engine::Vector3::Zero());
    const float seconds = tweenTime ? tweenTime->Value() : 0.5f;
    _grow = Engine::Tweens::Scale(t, _restScale, seconds);
    _grow.SetEase(_easeType).SetOwner(*this);
}
