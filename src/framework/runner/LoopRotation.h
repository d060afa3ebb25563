#pragma once
// Turns a level prop about one of its axes from BeginAngle to EndAngle and back, for ever, after
// an optional random start delay. The other two Euler angles keep their authored values.
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::LevelDesign {

class LoopRotation : public Engine::Component {
public:
    enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

    Axis RotationAxis = Axis::Y;
    float BeginAngle = 0.0f;  // degrees
    float EndAngle = 0.0f;
    float TravelTime = 0.0f;
    float WaitAfterEnd = 0.0f;
    float WaitAfterComeBack = 0.0f;
    bool RandomDelay = true;
    float MinDelay = 0.2f;
    float MaxDelay = 1.0f;
    Engine::Ease TravelCurve = Engine::Ease::Unset;
    Engine::Ease ComeBackCurve = Engine::Ease::Unset;
    Engine::ResponseList OnStartTween;     // at the start of every loop
    Engine::ResponseList OnCompleteTween;  // at the end of every return leg

    void Start() override;
    void OnDestroy() override;
    void Activate();

    bool IsRunning() const { return _sequence.IsActive(); }

private:
    Engine::Tween _sequence;
    Engine::Tween _startDelay;
};

}  // namespace Brindle::Scripts::LevelDesign
