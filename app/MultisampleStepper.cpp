#include "MultisampleStepper.h"

#include <algorithm>

namespace Arcade {

int MultisampleStepper::AfterFrame(double frameMs, int samples) {
    if (samples <= 1) return samples;
    if (_frames.capacity() < Window) _frames.reserve(Window);
    _frames.push_back(frameMs);
    if (_frames.size() < static_cast<size_t>(Window)) return samples;
    const auto middle = _frames.begin() + Window / 2;
    std::nth_element(_frames.begin(), middle, _frames.end());
    const double median = *middle;
    _frames.clear();
    if (median <= _budgetMs) return samples;
    _lastMedianMs = median;
    return std::max(samples / 2, 1);
}

}  // namespace Arcade
