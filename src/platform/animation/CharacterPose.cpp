/*
 * Builds a character's pose from a speed and an attack trigger and writes it to the model's nodes.
 * Advance first moves the clocks for legs, breathing and attack, then derives the angles from
 * them. Each call sets whole rotations from those clocks rather than adding to the last pose, so
 * errors do not build up.
 */
#include "platform/animation/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/math/Scalar.h"
#include "platform/render/ModelRenderer.h"

namespace Engine {

void CharacterPose::LateUpdate() { Advance(GetWorld().GetTime().DeltaTime()); }

void CharacterPose::Advance(float deltaTime) {
    if (!HasOwner()) return;
    Animator* animator = Owner().GetComponent<Animator>();
    ModelRenderer* model = Owner().GetComponent<ModelRenderer>();
    if (!animator || !model) return;
    // Clamped so the clocks cannot run backwards. An Animator Speed of 0 freezes them, though the
    // pose is still written.
    const float dt = std::max(deltaTime, 0.0f) * std::max(animator->Speed, 0.0f);

    const float speed = animator->GetFloat(SpeedParameter);
    // A RunSpeed near zero gives idle instead of a division by zero.
    _run = Clamp01(RunSpeed > 1e-4f ? speed / RunSpeed : 0.0f);
    _phase = std::fmod(_phase + dt * StepsPerSecond * 2.0f * Pi * std::max(_run, 0.0f), 2.0f * Pi);
    _idle = std::fmod(_idle + dt, 1000.0f);
    // Consuming the trigger starts one swing; a new trigger during a swing restarts it from 0.
    if (animator->ConsumeTrigger(Animator::ParameterId(AttackParameter))) _attack = 0.0f;
    if (_attack >= 0.0f) {
        // With 0.4 seconds, a step of 0.1 adds a quarter of the swing. A near-zero duration ends
        // the swing within this call.
        _attack += AttackSeconds > 1e-4f ? dt / AttackSeconds : 1.0f;
        if (_attack >= 1.0f) _attack = -1.0f;
    }

    const float swing = Engine::PortableMath::Sin(_phase) * SwingDegrees * _run;
    const float breathe = Engine::PortableMath::Sin(_idle * 2.2f) * (1.0f - _run);
    auto rotate = [&](const std::string& node, Quaternion q) { model->SetNodeRotation(model->NodeIndex(node), q); };

    rotate(LeftLegNode, Quaternion::Euler(swing, 0, 0));
    rotate(RightLegNode, Quaternion::Euler(-swing, 0, 0));
    // Arms swing against the legs and hang a little out from the body; idle, they sway with breath.
    const float armSwing = -swing * 0.8f;
    rotate(LeftArmNode, Quaternion::Euler(armSwing + breathe * 2.0f, 0, -6.0f - breathe * 2.0f));
    Quaternion rightArm = Quaternion::Euler(-armSwing + breathe * 2.0f, 0, 6.0f + breathe * 2.0f);
    float twist = 0.0f;
    if (_attack >= 0.0f) {
        // Wind up over the first third (arm raised behind), strike down and forward, settle back.
        const float t = _attack;
        float pitch;
        if (t < 0.35f) {
            pitch = Lerp(0.0f, -150.0f, t / 0.35f);
        } else if (t < 0.6f) {
            // Midway, at t = 0.475, the pitch is -55 degrees.
            pitch = Lerp(-150.0f, 40.0f, (t - 0.35f) / 0.25f);
        } else {
            pitch = Lerp(40.0f, 0.0f, (t - 0.6f) / 0.4f);
        }
        // Over the last 15% the arm blends back to its run or idle pose, so it does not jump when
        // the attack ends: t = 0.925 gives about half weight.
        const float weight = t < 0.85f ? 1.0f : (1.0f - t) / 0.15f;
        rightArm = Quaternion::Slerp(rightArm, Quaternion::Euler(pitch, 0, 10.0f), weight);
        // Half a sine wave: no twist at either end, 18 degrees at t = 0.5.
        twist = Engine::PortableMath::Sin(t * Pi) * 18.0f;
    }
    rotate(RightArmNode, rightArm);
    const float lean = LeanDegrees * _run + (_attack >= 0.0f ? Engine::PortableMath::Sin(_attack * Pi) * 8.0f : 0.0f);
    rotate(BodyNode, Quaternion::Euler(lean, twist, 0));
    // The absolute value gives two lifts per leg cycle, one for each step.
    const float bob = std::fabs(Engine::PortableMath::Sin(_phase)) * BobHeight * _run + breathe * 0.012f;
    model->SetNodeOffset(model->NodeIndex(BodyNode), {0, bob, 0});
    rotate(HeadNode, Quaternion::Euler(-lean * 0.5f + breathe * 1.5f, -twist * 0.5f, 0));
}

}  // namespace Engine
