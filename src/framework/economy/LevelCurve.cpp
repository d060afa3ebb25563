/*
 * Computes a level's value from parameters passed in by the caller, keeping no state; the
 * exponential kind passes its product through RoundHalfToEven.
 */
#include "framework/economy/LevelCurve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"

namespace Brindle_Upgradables::Scripts {

double RoundHalfToEven(double value) {
    // floor and the comparisons are exact in every rounding mode (nearbyint would follow the mode).
    const double below = std::floor(value);
    const double diff = value - below;
    if (diff < 0.5) return below;
    if (diff > 0.5) return below + 1.0;
    // An exact half goes to the even side, also below zero: -2.5 has floor -3, which is odd, so
    // the result is -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

double LevelCurveValue(LevelCurveKind kind, const LevelCurveParameters& curve, int level) {
    const double n = static_cast<double>(level) - 1.0;
    switch (kind) {
        case LevelCurveKind::ManualEntry: {
            if (curve.ManualValues.empty()) return 0.0;
            const int64_t last = static_cast<int64_t>(curve.ManualValues.size()) - 1;
            // Widened before the subtraction, so that even the lowest int level cannot overflow.
            const int64_t index = std::clamp<int64_t>(int64_t{level} - 1, 0, last);
            return curve.ManualValues[static_cast<size_t>(index)];
        }
        case LevelCurveKind::Linear: return curve.BaseValueLinear + curve.IncrementLinear * n;
        case LevelCurveKind::Exponential:
            // Base 10, factor 1.5 and level 3 give 10 * 3 * 2.25 = 67.5, rounded to 68.
            return RoundHalfToEven(curve.BaseValueExpo * static_cast<double>(level) *
                                   Engine::PortableMath::Pow(curve.IncrementExpo, n));
    }
    return 0.0;
}

}  // namespace Brindle_Upgradables::Scripts
