/*
 * Turns the stick axes into a body velocity and a rotation, both scaled by the step's time.
 */
#include "gameplay/player/PlayerMotor.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float RadToDegree = 57.29578f;
}

void PlayerMotor::Awake() { Gameplay::LoadUpgrade(SpeedUpgrade); }

float PlayerMotor::EffectiveMoveSpeed() const {
    return MoveSpeed * static_cast<float>(Gameplay::UpgradeValueOr(SpeedUpgrade, 1.0));
}

void PlayerMotor::Start() { _rigidbody = Owner().GetComponent<Engine::Rigidbody>(); }

// h goes first, so the angle counts from +z: (0, 1) gives 0 degrees, (1, 0) gives 90.
float PlayerMotor::CalculateDirection(float h, float v) { return Engine::PortableMath::Atan2(h, v) * RadToDegree; }

void PlayerMotor::MoveForward(float h, float v) {
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    // Not normalised: a full diagonal (1, 1) gives 2, a centred stick gives 0 and stops the body.
    const float factor = std::fabs(h) + std::fabs(v);
    body->SetVelocity(GetTransform().Forward() * (EffectiveMoveSpeed() * dt * body->Mass() * factor));
}

void PlayerMotor::Rotate(float h, float v) {
    const float dt = GetWorld().GetTime().DeltaTime();
    const Engine::Quaternion target = Engine::Quaternion::Euler(0.0f, CalculateDirection(h, v), 0.0f);
    Engine::Transform& t = GetTransform();
    // With TurnSpeed 10 and a step of 0.02 s this covers a fifth of the remaining turn.
    t.SetRotation(Engine::Quaternion::Slerp(t.Rotation(), target, TurnSpeed * dt));
}
