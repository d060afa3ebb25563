#include "framework/economy/TimeFormat.h"

#include <cmath>

namespace Brindle::Scripts::TimeSystem {

std::string TimeFormat::FormatTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return "0s";
    // Whole milliseconds first (a float such as 59.99999 must not lose a whole second), then whole
    // seconds; doubles hold every float exactly, so nothing overflows.
    const double milliseconds = std::floor(static_cast<double>(seconds) * 1000.0 + 0.5);
    const double total = std::floor(milliseconds / 1000.0);
    const int secs = static_cast<int>(std::fmod(total, 60.0));
    const int minutes = static_cast<int>(std::fmod(std::floor(total / 60.0), 60.0));
    const int hours = static_cast<int>(std::fmod(std::floor(total / 3600.0), 24.0));
    if (hours > 0) return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + std::to_string(secs) + "s";
    if (minutes > 0) return std::to_string(minutes) + "m " + std::to_string(secs) + "s";
    return std::to_string(secs) + "s";
}

}  // namespace Brindle::Scripts::TimeSystem
