#include "framework/runner/ForwardMovement.h"

#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Movement {

void ForwardMovement::Awake() { _transform = &GetTransform(); }

void ForwardMovement::Update() {
    if (!_isMoving) return;
    Engine::Transform* t = _transform.Get();
    if (!t) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    t->SetPosition(t->Position() + t->Forward() * (_currentSpeed * dt));
}

void ForwardMovement::OnDisable() {
    // The speed change in progress jumps to its end: a stop cut short by the disable still stops
    // (its completion clears the flags), so the mover does not creep on at a half speed when it
    // is enabled again.
    _speedChange.Kill(/*complete=*/true);
}

void ForwardMovement::EaseSpeedTo(float target) {
    _speedChange.Kill();
    _speedChange = Engine::Tweens::To(_currentSpeed, target, SpeedChangeTime, this);
}

void ForwardMovement::StartMovement() {
    _isMoving = true;
    _stopping = false;
    EaseSpeedTo(MoveSpeed * _currentMultiplier);
}

void ForwardMovement::SetSpeedMultiplier(float multiplier) {
    _currentMultiplier = multiplier;
    if (_stopping || !_isMoving) return;
    EaseSpeedTo(MoveSpeed * multiplier);
}

void ForwardMovement::StopMovement() {
    _stopping = true;
    EaseSpeedTo(0.0f);
    _speedChange.OnComplete([this] {
        _isMoving = false;
        _stopping = false;
    });
}

}  // namespace Brindle::Scripts::Movement
