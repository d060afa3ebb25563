#pragma once
// Rotation shake of a harvestable when it is hit, then back to its rest rotation. The rest
// rotation is taken once (at set-up), so a hit during a shake starts the new shake from rest and
// never leaves the object tilted.
#include "gameplay/resources/Variables.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tween.h"

class OnResourceHit : public Engine::Component {
public:
    Engine::Ref<FloatVariable> duration;    // seconds (0.5 when unset)
    Engine::Ref<Vector3Variable> strength;  // degrees per axis ((0, 0, 20) when unset)
    Engine::Ref<IntVariable> vibration;     // vibrato (10 when unset)
    Engine::Ref<FloatVariable> randomness;  // degrees (90 when unset)
    Engine::Ref<BoolVariable> fadeOut;      // (true when unset)
    bool useVibration = false;              // not used by the behaviour

    void Awake() override;
    void StartFX() { Tween(); }
    void Tween();

    Engine::Quaternion RestRotation() const { return _restRotation; }

private:
    Engine::Quaternion _restRotation{};
    bool _hasRest = false;
    Engine::Tween _shake;
    Engine::Tween _back;
};
