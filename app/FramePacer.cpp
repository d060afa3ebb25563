#include "FramePacer.h"

namespace Arcade {

void FramePacer::SetFrameRate(int framesPerSecond) {
    if (framesPerSecond == _fps) return;
    _fps = framesPerSecond > 0 ? framesPerSecond : 0;
    _interval = _fps > 0 ? 1.0 / _fps : 0.0;
    _scheduled = false;
}

double FramePacer::WaitAfterFrame(double frameStart, double now) {
    if (_interval <= 0.0) return 0.0;
    if (!_scheduled) {
        _deadline = frameStart;
        _scheduled = true;
    }
    _deadline += _interval;
    if (_deadline < now) _deadline = now;  // late: the next frame begins at once and owes nothing
    return _deadline - now;
}

}  // namespace Arcade
