#pragma once
// Holds the windowed frame loop to a frame rate. Frames begin on a schedule one interval apart;
// a frame that runs late starts the schedule again from its end, so the loop never hurries to
// catch up (no burst of short frames after a slow one). Times are seconds on any steady clock.
namespace Arcade {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60) { SetFrameRate(framesPerSecond); }
    // 0 or less: no cap.
    void SetFrameRate(int framesPerSecond);
    int FrameRate() const { return _fps; }
    // Called when a frame has ended at `now` (it began at `frameStart`): how long to wait before
    // the next frame begins.
    double WaitAfterFrame(double frameStart, double now);

private:
    int _fps = 0;
    double _interval = 0.0;
    double _deadline = 0.0;
    bool _scheduled = false;
};

}  // namespace Arcade
