#pragma once
// Hands the latest stick axes to the motor (each physics step, while the screen is touched) and
// to the animation motor.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"

class PlayerMotor;
class AnimationMotor;

class PlayerInput : public Engine::Component {
public:
    Engine::Vector2 Input{};  // x horizontal, y vertical; written by InputReader

    void Start() override;
    void FixedUpdate() override;

    bool FreezeOnUnHold() const { return _freezeOnUnHold; }
    void SetFreezeOnUnHold(bool v) { _freezeOnUnHold = v; }

private:
    // Only drive the character while the screen is touched; forced on at start.
    bool _freezeOnUnHold = true;
    Engine::Ref<PlayerMotor> _motor;
    Engine::Ref<AnimationMotor> _animationMotor;
};
