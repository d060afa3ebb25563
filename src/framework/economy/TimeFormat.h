#pragma once
// Durations as short texts: "1h 5m 3s", "5m 3s", "42s".
#include <string>

namespace Brindle::Scripts::TimeSystem {

class TimeFormat {
public:
    TimeFormat() = delete;
    // Hours of the day (whole days are not counted: 25 h shows as 1h), minutes and whole seconds
    // (the fraction dropped after rounding to milliseconds). Negative, NaN or infinite input gives
    // "0s"; any finite size is fine.
    static std::string FormatTime(float seconds);
};

}  // namespace Brindle::Scripts::TimeSystem
