#pragma once
// Moves its object along its facing at a speed that eases to its target over half a second.
// Stopped until StartMovement; StopMovement eases the speed to zero and then stops.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::Movement {

class ForwardMovement : public Engine::Component {
public:
    // Seconds each speed change takes.
    static constexpr float SpeedChangeTime = 0.5f;

    float MoveSpeed = 10.0f;  // units per second at a multiplier of 1

    void Awake() override;
    void Update() override;
    // Finishes the speed change in progress at once (a stop ends stopped).
    void OnDisable() override;

    void StartMovement();
    // Stores the multiplier; while moving, eases the speed to MoveSpeed x multiplier. While stopped
    // or stopping it only stores it (a stopped mover has speed 0, and a stop completes), so the
    // next start accelerates to the new speed over SpeedChangeTime.
    void SetSpeedMultiplier(float multiplier);
    void StopMovement();
    void SetCurrentSpeed(float speed) { _currentSpeed = speed; }

    bool IsMoving() const { return _isMoving; }
    float CurrentSpeed() const { return _currentSpeed; }

private:
    void EaseSpeedTo(float target);

    bool _isMoving = false;
    bool _stopping = false;
    Engine::Tween _speedChange;
    float _currentSpeed = 0.0f;
    Engine::Ref<Engine::Transform> _transform;
    float _currentMultiplier = 1.0f;
};

}  // namespace Brindle::Scripts::Movement
