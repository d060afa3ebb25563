#include "gameplay/resources/IncrementalValue.h"

#include <algorithm>
#include <cmath>

#include "platform/math/PortableMath.h"

namespace Gameplay::Base {

namespace {

// Nearest integer with ties to even, whatever rounding mode the process is in.
double RoundHalfEven(double v) {
    const double floor = std::floor(v);
    const double diff = v - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

double IncrementalValue::GetValueOnLevel(int level) const {
    const double n = static_cast<double>(level) - 1.0;
    switch (UseType) {
        case IncrementType::ManualEntry: {
            if (ManualValues.empty()) return 0.0;
            const int64_t last = static_cast<int64_t>(ManualValues.size()) - 1;
            const int64_t index = std::clamp<int64_t>(int64_t{level} - 1, 0, last);
            return ManualValues[static_cast<size_t>(index)];
        }
        case IncrementType::Linear: return BaseValueLinear + IncrementLinear * n;
        case IncrementType::Exponential:
            return RoundHalfEven(BaseValueExpo * static_cast<double>(level) *
                                 Engine::PortableMath::Pow(IncrementExpo, n));
    }
    return 0.0;
}

}  // namespace Gameplay::Base
