/*
 * Turns a level into a number by the curve that UseType selects: a table lookup, a line or a
 * rounded exponential, computed afresh from the fields on each call.
 */
#include "framework/economy/IncrementalValue.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"

namespace Brindle_Upgradables::Scripts {

double IncrementalValue::GetValueOnLevel(int level) const {
    const double n = static_cast<double>(level) - 1.0;
    switch (UseType) {
        case IncrementType::ManualEntry: {
            if (ManualValues.empty()) return 0;
            const int64_t last = static_cast<int64_t>(ManualValues.size()) - 1;
            // A level outside the table takes the nearest end: with three entries, level 0 reads
            // index 0 and level 9 reads index 2.
            const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(level) - 1, 0, last);
            return ManualValues[static_cast<size_t>(index)];
        }
        case IncrementType::Linear: return BaseValueLinear + IncrementLinear * n;
        case IncrementType::Exponential:
            // The default rounding mode rounds exact halves to the even neighbour.
            return std::nearbyint(BaseValueExpo * static_cast<double>(level) *
                                  Engine::PortableMath::Pow(IncrementExpo, n));
    }
    return 0;
}

}  // namespace Brindle_Upgradables::Scripts
