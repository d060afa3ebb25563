#pragma once
// Feedback on the global time scale: slow motion (ease in, hold in real time, ease out) and a
// frame freeze (hit stop). Every change of the scale goes through SetTimescale, which also scales
// the physics step so physics stays smooth in slow motion (50 steps per real second at any scale).
//
// The operations act on World::Current() (the world being stepped); without one they log and do
// nothing. Effects are not coordinated: whichever sets the scale last in a frame wins.
namespace Brindle::Scripts::TimeSystem {

class TimescaleManager {
public:
    // Physics step at time scale 1, in seconds.
    static constexpr float BaseFixedStep = 0.02f;
    // Longest frame the frame freeze measures with (a hitch does not make a long freeze).
    static constexpr float MaxFreezeFrameTime = 1.0f / 30.0f;

    // Time scale = newScale (a negative scale reads as 0), physics step = scale x 0.02 s.
    static void SetTimescale(float newScale);
    // Eases from the current scale to the target (OutQuad) on real time: a ramp on game time would
    // stall when it starts from 0 and slow itself towards 0. A new change replaces the ramp of the
    // last one, which stops where it stands.
    static void ChangeTimescale(float targetTimescale, float transitionDurationInSeconds);
    // Eases to `targetTimescale` (OutQuad, game time), holds it for `slowMotionDurationInSeconds`
    // real seconds, eases back (InQuad, at real-time speed) to the return scale: the current scale
    // when it is 1 or more, else 1. Targets of 0 or less are refused (logged).
    static void EnterSlowMotion(float targetTimescale, float transitionDurationInSeconds,
                                float slowMotionDurationInSeconds);
    // Stops game time for `frameCount` frames measured with the last frame's real duration (capped
    // at MaxFreezeFrameTime), then returns to the return scale. Counts of 0 or less are refused (logged).
    static void FrameFreeze(int frameCount);

    // The scale an effect returns to: the current one when it is 1 or more, otherwise 1.
    static float ReturnScale();
};

}  // namespace Brindle::Scripts::TimeSystem
