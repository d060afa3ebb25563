/*
 * Each swerve delta turns the object, and the same call then eases it back, so the spring-back
 * advances only when OnSwerve runs.
 */
#include "framework/runner/SwerveRotation.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::Movement {

void SwerveRotation::OnEnable() {
    if (InputHelpers::SwerveInput* input = SwerveController.Get()) {
        input->OnSwerve.Subscribe(this, &SwerveRotation::OnSwerve);
        // Remembered so that OnDisable unsubscribes from this input even if SwerveController has
        // changed since.
        _subscribedTo = input;
    }
}

void SwerveRotation::OnDisable() {
    if (InputHelpers::SwerveInput* input = _subscribedTo.Get())
        input->OnSwerve.Unsubscribe(this, &SwerveRotation::OnSwerve);
    _subscribedTo = nullptr;
}

void SwerveRotation::OnSwerve(Engine::Vector2 delta) {
    Engine::Transform& t = GetTransform();
    t.Rotate({0.0f, delta.x * RotationFactor, 0.0f}, Engine::Space::Self);
    const float dt = GetWorld().GetTime().DeltaTime();
    // At 60 fps and speed 20 this covers about a third of the remaining turn.
    t.SetRotation(Engine::Quaternion::Slerp(t.Rotation(), Engine::Quaternion::Identity(), dt * DampenSpeed));
}

}  // namespace Brindle::Scripts::Movement
