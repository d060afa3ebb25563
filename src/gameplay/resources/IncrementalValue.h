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

    // With n = level - 1: ManualEntry gives ManualValues[clamp(n, 0, count - 1)] (0 when empty);
    // Linear gives base + increment * n; Exponential gives base * level * increment^n rounded to
    // the nearest integer, exact halves to the even neighbour. Any other type gives 0.
    double GetValueOnLevel(int level) const;
};

}  // namespace Gameplay::Base
