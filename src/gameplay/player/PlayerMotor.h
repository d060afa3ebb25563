#pragma once
// Turns the character toward the stick direction and pushes it forward through its rigid body.
// Movement is in world axes: stick up heads toward +z, right toward +x.
#include "gameplay/player/PlayerMovement.h"
#include "gameplay/player/UpgradeValue.h"
#include "platform/core/Object.h"

namespace Engine {
class Rigidbody;
}

class PlayerMotor : public PlayerMovement {
public:
    // Replaces the body's whole velocity (vertical part included) with
    // forward * MoveSpeed * dt * mass * (|h| + |v|), dt being the current step.
    void MoveForward(float h, float v);
    // Slerps the rotation toward the heading atan2(h, v) about world up by TurnSpeed * dt.
    void Rotate(float h, float v);
    void Move(float h, float v) {
        MoveForward(h, v);
        Rotate(h, v);
    }
    // Heading of the stick in degrees: atan2(h, v) * 57.29578.
    static float CalculateDirection(float h, float v);

    void Start() override;

    float GetTurnSpeed() const { return TurnSpeed; }
    void SetTurnSpeed(float s) { TurnSpeed = s; }
    float GetMoveSpeed() const { return MoveSpeed; }
    void SetMoveSpeed(float s) { MoveSpeed = s; }
    // MoveSpeed times the speed upgrade's current value (MoveSpeed alone without one).
    float EffectiveMoveSpeed() const;

    // Its current value multiplies MoveSpeed; read every step, so a bought level shows at once.
    Engine::Ref<Gameplay::Upgrade> SpeedUpgrade;

    void Awake() override;

private:
    float TurnSpeed = 10.0f;  // per second
    float MoveSpeed = 100.0f;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
};
