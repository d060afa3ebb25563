#pragma once
// A level curve of an upgrade: the cost of the next level or the value of the current one.
#include <cstdint>
#include <vector>

namespace Brindle_Upgradables::Scripts {

struct IncrementalValue {
    enum class IncrementType : int32_t { ManualEntry = 0, Linear = 1, Exponential = 2 };

    IncrementType UseType = IncrementType::ManualEntry;
    std::vector<double> ManualValues;  // one per level, level 1 first
    double BaseValueLinear = 0;        // value at level 1
    double IncrementLinear = 0;        // step per level
    double BaseValueExpo = 0;
    double IncrementExpo = 0;  // growth factor per level

    // The value at `level` on the curve UseType names (LevelCurve.h says how each is computed).
    double GetValueOnLevel(int level) const;
};

}  // namespace Brindle_Upgradables::Scripts
