#pragma once
// Drives the character's animation controller: the run-speed float and the attack trigger.
#include "gameplay/player/AnimationParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Animator;
}

class AnimationMotor : public Engine::Component {
public:
    // Run speed |h| + |v|, damped over the parameter's smooth time with the current frame time.
    void MoveAnimator(float h, float v);
    void Attack();
    void Start() override;

    FloatParameter& MoveParameter() { return _moveParameter; }
    TriggerParameter& AttackParameter() { return _triggerParameter; }
    const FloatParameter& MoveParameter() const { return _moveParameter; }
    const TriggerParameter& AttackParameter() const { return _triggerParameter; }
    void SetMoveParameter(const FloatParameter& p) { _moveParameter = p; }
    void SetAttackParameter(const TriggerParameter& p) { _triggerParameter = p; }

private:
    FloatParameter _moveParameter;
    TriggerParameter _triggerParameter;
    Engine::Ref<Engine::Animator> _animator;
};
