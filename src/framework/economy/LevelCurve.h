#pragma once
// The one level curve behind both incremental values (the upgrades' and the resources'): a value
// per level from a manual table, a line or an exponential curve. Content names the kinds; the
// numbers are the same on every machine and in every floating-point rounding mode.
#include <cstdint>
#include <vector>

namespace Brindle_Upgradables::Scripts {

enum class LevelCurveKind : int32_t { ManualEntry = 0, Linear = 1, Exponential = 2 };

struct LevelCurveParameters {
    const std::vector<double>& ManualValues;  // one per level, level 1 first
    double BaseValueLinear = 0;               // value at level 1
    double IncrementLinear = 0;               // step per level
    double BaseValueExpo = 0;
    double IncrementExpo = 0;  // growth factor per level
};

// With n = level - 1:
//   ManualEntry: ManualValues[n limited to the list] (0 for an empty list);
//   Linear: BaseValueLinear + IncrementLinear * n (not rounded);
//   Exponential: BaseValueExpo * level * IncrementExpo^n, rounded to the nearest whole number,
//   exact halves to the even one (67.5 -> 68, 66.5 -> 66);
//   any other kind: 0.
double LevelCurveValue(LevelCurveKind kind, const LevelCurveParameters& curve, int level);

// Nearest whole number, exact halves to the even one, whatever rounding mode the process is in.
double RoundHalfToEven(double value);

}  // namespace Brindle_Upgradables::Scripts
