#include "framework/runner/SwerveMovement.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace Brindle::Scripts::Movement {

void SwerveMovement::AddSwerveInput() {
    auto* input = Owner().GetComponent<InputHelpers::SwerveInput>();
    if (!input) input = &Owner().AddComponent<InputHelpers::SwerveInput>();
    SwerveController = input;
}

void SwerveMovement::OnEnable() {
    if (InputHelpers::SwerveInput* input = SwerveController.Get()) {
        input->OnSwerve.Subscribe(this, &SwerveMovement::OnSwerve);
        _subscribedTo = input;
    }
}

void SwerveMovement::OnDisable() {
    if (InputHelpers::SwerveInput* input = _subscribedTo.Get())
        input->OnSwerve.Unsubscribe(this, &SwerveMovement::OnSwerve);
    _subscribedTo = nullptr;
}

void SwerveMovement::OnSwerve(Engine::Vector2 delta) {
    Engine::Transform& t = GetTransform();
    float a = delta.x * SwerveSpeed * SwerveStep;
    // The object moves in its parent's space, along its own right direction as seen from there;
    // the bound applies to the x it ends up at in that same space.
    const Engine::Vector3 right = t.LocalRotation() * Engine::Vector3::Right();
    const Engine::Vector3 p = t.LocalPosition();
    if (Boundaries && std::fabs(right.x) > 1e-6f) {
        const float x = p.x + a * right.x;
        if (x > MaxXPosition) a = (MaxXPosition - p.x) / right.x;
        if (x < -MaxXPosition) a = (-MaxXPosition - p.x) / right.x;
    }
    Engine::Vector3 next = p + right * a;
    if (Boundaries && std::fabs(next.x) > MaxXPosition && std::fabs(p.x) <= MaxXPosition) {
        next.x = next.x > 0 ? MaxXPosition : -MaxXPosition;  // exactly on the bound, whatever rounding did
    }
    t.SetLocalPosition(next);
}

}  // namespace Brindle::Scripts::Movement
