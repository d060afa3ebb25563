/*
 * Gathers frame times until a window or probe is full, then judges their median against the budget
 * or the slow setting. The caller draws with the returned sample count and passes it to the next
 * call.
 */
#include "MultisampleStepper.h"

#include <algorithm>

namespace Arcade {

// Needs at least one frame. Reorders and empties _frames, so the next window starts fresh.
double MultisampleStepper::Median() {
    const auto middle = _frames.begin() + static_cast<std::ptrdiff_t>(_frames.size() / 2);
    std::nth_element(_frames.begin(), middle, _frames.end());
    const double median = *middle;
    _frames.clear();
    return median;
}

int MultisampleStepper::AfterFrame(double frameMs, int samples) {
    _change = Change::None;
    if ((samples <= 1 && !_probing) || _settled) return samples;
    if (_frames.capacity() < static_cast<size_t>(Window)) _frames.reserve(Window);
    if (_probing && _probeSeen++ < Settle) return samples;
    _frames.push_back(frameMs);
    if (_frames.size() < static_cast<size_t>(_probing ? Probe : Window)) return samples;
    return Judge(samples);
}

int MultisampleStepper::Judge(int samples) {
    const double median = Median();
    if (!_probing) {
        if (median <= _budgetMs) return samples;
        _slowSamples = samples;
        _slowMs = median;
    } else {
        _probeMs = median;
        // After a slow median of 20 ms a probe has to come in below 18 ms.
        if (median < _slowMs * FasterShare) {
            _probing = false;
            _change = Change::Stepped;
            return samples;
        }
    }
    // The next lower setting to try; none left: the slow one stays.
    const int lower = (_probing ? samples : _slowSamples) / 2;
    // From 4 samples the probes run at 2, then 1; 1 / 2 is 0 and ends the search.
    if (lower < 1) {
        _probing = false;
        _settled = true;
        _change = Change::Kept;
        return _slowSamples;
    }
    _probing = true;
    _probeSeen = 0;
    _change = Change::Probing;
    return lower;
}

}  // namespace Arcade
