#pragma once
// Decides when the 3D scene's multisampling steps down to hold 60 fps. Frames are judged in
// windows of 90 at the setting in use; a window whose median misses the budget tries the lower
// settings in turn (4x, 2x, off), each for a short probe, and moves to the first one that measures
// faster: on a software rasterizer 2x may cost what 4x does, and a fixed halving would then buy
// nothing. When no lower setting measures faster, the setting stays and is not tried again (the
// time goes elsewhere). Nothing ever steps back up, so the look does not flicker between levels
// on a machine that sits at the edge.
#include <vector>

namespace Arcade {

class MultisampleStepper {
public:
    static constexpr int Window = 90;  // frames judged at the setting in use
    static constexpr int Probe = 30;   // frames a lower setting is tried for
    static constexpr int Settle = 4;   // first frames of a probe left out (the new target is made)
    // A lower setting measures faster when its median is below this share of the slow one's.
    static constexpr double FasterShare = 0.9;

    enum class Change {
        None,
        Probing,  // a window missed the budget: a lower setting is being tried
        Stepped,  // a lower setting measured faster and is kept
        Kept,     // no lower setting measured faster: back to the one before, for good
    };

    explicit MultisampleStepper(double budgetMs = 1000.0 / 60.0) : _budgetMs(budgetMs) {}

    // Records one frame drawn with `samples` per pixel. Returns the samples to draw with from now
    // on: `samples` itself unless this frame ended a window or a probe.
    int AfterFrame(double frameMs, int samples);
    // What the last call changed, and the medians it went by (for the log line).
    Change LastChange() const { return _change; }
    double SlowMedianMs() const { return _slowMs; }
    double ProbeMedianMs() const { return _probeMs; }
    int SlowSamples() const { return _slowSamples; }

private:
    int Judge(int samples);
    double Median();

    double _budgetMs;
    std::vector<double> _frames;
    Change _change = Change::None;
    bool _probing = false;
    bool _settled = false;  // nothing lower measured faster: no more tries
    int _slowSamples = 0;   // the setting whose window missed the budget
    double _slowMs = 0.0, _probeMs = 0.0;
    int _probeSeen = 0;
};

}  // namespace Arcade
