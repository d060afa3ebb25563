#pragma once
// Moves a level prop by MoveVector and back, for ever, after an optional random start delay so
// that identical props fall out of step.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::LevelDesign {

class LoopMovement : public Engine::Component {
public:
    Engine::Vector3 MoveVector{};  // far end, relative to the start, in local space
    float TravelTime = 0.0f;       // seconds per leg
    float WaitAfterEnd = 0.0f;
    float WaitAfterComeBack = 0.0f;
    bool RandomDelay = true;
    float MinDelay = 0.2f;
    float MaxDelay = 1.0f;
    Engine::Ease TravelCurve = Engine::Ease::Unset;
    Engine::Ease ComeBackCurve = Engine::Ease::Unset;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Builds and starts the endless back-and-forth sequence.
    void Activate();

    bool IsRunning() const { return _sequence.IsActive(); }

private:
    Engine::Tween _sequence;
    Engine::Tween _startDelay;
    Engine::Vector3 _beginPosition{};
};

// Start delay of a loop mover: uniform in [min, max] when random, else 0.
float LoopStartDelay(bool random, float minDelay, float maxDelay);

}  // namespace Brindle::Scripts::LevelDesign
