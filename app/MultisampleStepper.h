#pragma once
// Decides when the 3D scene's multisampling steps down to hold 60 fps: frame times are gathered in
// windows of 90 frames, and each window whose median misses the budget halves the samples (4x to
// 2x to off). A fast window changes nothing; nothing ever steps back up, so the look does not
// flicker between levels on a machine that sits at the edge.
#include <vector>

namespace Arcade {

class MultisampleStepper {
public:
    static constexpr int Window = 90;
    explicit MultisampleStepper(double budgetMs = 1000.0 / 60.0) : _budgetMs(budgetMs) {}

    // Records one frame drawn with `samples` per pixel. Returns the samples to use from now on:
    // `samples` itself unless this frame closed a window whose median missed the budget.
    int AfterFrame(double frameMs, int samples);
    // The median of the last window that stepped down (for the log line).
    double LastMedianMs() const { return _lastMedianMs; }

private:
    double _budgetMs;
    double _lastMedianMs = 0;
    std::vector<double> _frames;
};

}  // namespace Arcade
