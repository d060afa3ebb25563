#pragma once
// Grow-in of a harvestable that comes back: from scale 0 to its rest scale. The rest scale is
// taken once (at set-up), so a second regrowth, or one during the first, still ends at rest.
#include "gameplay/resources/Variables.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class OnRegenerate : public Engine::Component {
public:
    Engine::Ref<FloatVariable> tweenTime;  // seconds (0.5 when unset)
    Engine::Ease _easeType = Engine::Ease::OutBack;

    void Awake() override;
    void Tween();

    Engine::Vector3 RestScale() const { return _restScale; }

private:
    Engine::Vector3 _restScale{1, 1, 1};
    bool _hasRest = false;
    Engine::Tween _grow;
};
