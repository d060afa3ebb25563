#pragma once
// A value that follows the level: a manual table, a line, or an exponential curve.
#include <cstdint>
#include <vector>

namespace Gameplay::Base {

class IncrementalValue {
public:
    enum class IncrementType : int32_t { ManualEntry = 0, Linear = 1, Exponential = 2 };

    IncrementType UseType = IncrementType::ManualEntry;
    std::vector<double> ManualValues;
    double BaseValueLinear = 0;
    double IncrementLinear = 0;
    double BaseValueExpo = 0;
    double IncrementExpo = 0;

    // The value at `level` on the curve UseType names: the same curve as the upgrades' incremental
    // value (framework/economy/LevelCurve.h says how each is computed).
    double GetValueOnLevel(int level) const;
};

}  // namespace Gameplay::Base
