#pragma once
// Turns its object about its own up axis by the swerve deltas, springing back to face straight
// ahead at DampenSpeed.
#include "framework/runner/SwerveInput.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Brindle::Scripts::Movement {

class SwerveRotation : public Engine::Component {
public:
    Engine::Ref<InputHelpers::SwerveInput> SwerveController;
    float RotationFactor = 1.0f;  // degrees per swerve unit
    float DampenSpeed = 20.0f;    // blend towards straight ahead per second (above 1/dt snaps)

    void OnEnable() override;
    void OnDisable() override;
    void OnSwerve(Engine::Vector2 delta);

private:
    Engine::Ref<InputHelpers::SwerveInput> _subscribedTo;
};

}  // namespace Brindle::Scripts::Movement
