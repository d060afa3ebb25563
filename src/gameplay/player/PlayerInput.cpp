/*
 * Fetches both motors at start, then passes the axes on in each physics step. Movement needs mouse
 * button 0 held or the freeze switched off; an enabled animation motor gets the axes either way.
 */
#include "gameplay/player/PlayerInput.h"

#include "gameplay/player/AnimationMotor.h"
#include "gameplay/player/PlayerMotor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

void PlayerInput::Start() {
    _motor = Owner().GetComponent<PlayerMotor>();
    _animationMotor = Owner().GetComponent<AnimationMotor>();
    // Overrides a value set before Start.
    _freezeOnUnHold = true;
}

void PlayerInput::FixedUpdate() {
    const float h = Input.x, v = Input.y;
    if (!_freezeOnUnHold || GetWorld().GetInput().GetMouseButton(0)) {
        // Move first, so each step moves along the heading reached in the step before.
        if (PlayerMotor* motor = _motor.Get()) {
            motor->MoveForward(h, v);
            motor->Rotate(h, v);
        }
    }
    AnimationMotor* anim = _animationMotor.Get();
    if (anim && anim->Enabled()) anim->MoveAnimator(h, v);
}
