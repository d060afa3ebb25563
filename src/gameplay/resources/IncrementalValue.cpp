/*
 * Works out the value for a level by handing this object's settings to the shared level curve
 * function.
 */
#include "gameplay/resources/IncrementalValue.h"

#include "framework/economy/LevelCurve.h"

namespace Gameplay::Base {

// The kinds are read as the curve's kinds: the values must stay the same.
static_assert(static_cast<int32_t>(IncrementalValue::IncrementType::ManualEntry) ==
              static_cast<int32_t>(Brindle_Upgradables::Scripts::LevelCurveKind::ManualEntry));
static_assert(static_cast<int32_t>(IncrementalValue::IncrementType::Linear) ==
              static_cast<int32_t>(Brindle_Upgradables::Scripts::LevelCurveKind::Linear));
static_assert(static_cast<int32_t>(IncrementalValue::IncrementType::Exponential) ==
              static_cast<int32_t>(Brindle_Upgradables::Scripts::LevelCurveKind::Exponential));

double IncrementalValue::GetValueOnLevel(int level) const {
    using namespace Brindle_Upgradables::Scripts;
    // The kind is cast by number, which the checks above make valid. The settings fill the braces
    // by position, so their order must match the curve's parameter type.
    return LevelCurveValue(static_cast<LevelCurveKind>(UseType),
                           {ManualValues, BaseValueLinear, IncrementLinear, BaseValueExpo, IncrementExpo}, level);
}

}  // namespace Gameplay::Base
