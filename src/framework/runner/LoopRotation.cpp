/*
 * Swings a prop between two angles on one Euler axis in an endless sequence. Start takes its delay
 * from the helper that LoopMovement uses, then Activate snaps the prop to BeginAngle and builds
 * the loop. OnDestroy kills both the pending delay and the loop.
 */
#include "framework/runner/LoopRotation.h"

#include "framework/runner/LoopMovement.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::LevelDesign {

void LoopRotation::Start() {
    const float delay = LoopStartDelay(RandomDelay, MinDelay, MaxDelay);
    if (delay <= 0.0f) {
        Activate();
        return;
    }
    _startDelay = Engine::Tweens::DelayedCall(delay, [this] { Activate(); }).SetOwner(*this);
}

void LoopRotation::OnDestroy() {
    _startDelay.Kill();
    _sequence.Kill();
}

void LoopRotation::Activate() {
    if (TravelTime + WaitAfterEnd + WaitAfterComeBack <= 0.0f) {
        Engine::Log::Warning("LoopRotation has no travel time or waits: it stays where it is", &Owner());
        return;
    }
    _sequence.Kill();
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 current = t.EulerAngles();
    Engine::Vector3 begin = current;
    Engine::Vector3 end = current;
    const int axis = static_cast<int>(RotationAxis);
    // A value outside 0 to 2 falls back to 1, the Y axis, which keeps the index inside the vector.
    const int index = axis >= 0 && axis <= 2 ? axis : 1;
    begin[index] = BeginAngle;
    end[index] = EndAngle;
    // From angles (10, 20, 30) on axis Y with BeginAngle 0 and EndAngle 90, the two targets are
    // (10, 0, 30) and (10, 90, 30).
    t.SetEulerAngles(begin);

    Engine::Sequence s = Engine::Tweens::CreateSequence();
    // Sits at time 0, so OnStartTween fires before the WaitAfterComeBack pause, not when the turn
    // begins.
    s.InsertCallback(0.0f, [this] { OnStartTween.Invoke(); })
        .AppendInterval(WaitAfterComeBack)
        .Append(Engine::Tweens::Rotate(t, end, TravelTime).SetEase(TravelCurve))
        .AppendInterval(WaitAfterEnd)
        .Append(Engine::Tweens::Rotate(t, begin, TravelTime).SetEase(ComeBackCurve))
        .AppendCallback([this] { OnCompleteTween.Invoke(); })
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetOwner(*this);
    _sequence = s;
}

}  // namespace Brindle::Scripts::LevelDesign
