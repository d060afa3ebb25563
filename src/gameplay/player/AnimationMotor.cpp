/*
 * Passes movement and attacks on to the Animator that Start finds; until then, or without one,
 * both calls do nothing.
 */
#include "gameplay/player/AnimationMotor.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void AnimationMotor::Start() { _animator = Owner().GetComponentInChildren<Engine::Animator>(true); }

void AnimationMotor::MoveAnimator(float h, float v) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // The sum can pass 1: h = -0.6 and v = 0.8 give 1.4.
    animator->SetFloat(_moveParameter.Hash(), std::fabs(h) + std::fabs(v), _moveParameter._smoothTime,
                       GetWorld().GetTime().DeltaTime());
}

void AnimationMotor::Attack() {
    if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(_triggerParameter.Hash());
}
