#pragma once
// Moves its object sideways (along its right direction) by the swerve deltas of a SwerveInput,
// optionally kept within +-MaxXPosition of its parent's x axis.
#include "framework/runner/SwerveInput.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Brindle::Scripts::Movement {

// Swerve deltas are pixels per frame; they are scaled by this fixed step rather than the frame
// time, so the sideways move follows the finger whatever the frame rate (the same at the 60 fps cap).
inline constexpr float SwerveStep = 1.0f / 60.0f;

class SwerveMovement : public Engine::Component {
public:
    Engine::Ref<InputHelpers::SwerveInput> SwerveController;
    float SwerveSpeed = 1.0f;
    bool Boundaries = true;
    float MaxXPosition = 4.0f;

    // Editor helper: uses the SwerveInput on this object, adding one when there is none.
    void AddSwerveInput();
    void OnEnable() override;
    void OnDisable() override;
    void OnSwerve(Engine::Vector2 delta);

private:
    Engine::Ref<InputHelpers::SwerveInput> _subscribedTo;
};

}  // namespace Brindle::Scripts::Movement
