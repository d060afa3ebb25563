#pragma once
// Frame and physics time of one world. Game time is scaled by TimeScale; real time is not.
#include <cstdint>

namespace Engine {

class Time {
public:
    // Game seconds of this frame (scaled, capped); the fixed step while a physics step runs.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    // Game seconds of this frame (scaled, capped), also while a physics step runs.
    float FrameDeltaTime() const { return _deltaTime; }
    // Real seconds of this frame, unscaled and uncapped.
    float RealDeltaTime() const { return _unscaledDeltaTime; }
    // The scale game time runs at now: 0 while paused, else the one set by SetTimeScale.
    float TimeScale() const { return _pauses > 0 ? 0.0f : _timeScale; }
    // The scale set by SetTimeScale, which a pause holds back without changing (effects that
    // return to "the scale before" read this one).
    float UnpausedTimeScale() const { return _timeScale; }
    // Negative and non-finite scales are refused (logged); 0 stops game time and physics. During a
    // pause the new scale is kept and takes effect when the pause ends.
    void SetTimeScale(float scale);
    // A pause stops game time above any time scale while it lasts (pauses nest: game time runs
    // again once every AddPause has had its RemovePause). Effects that change the scale meanwhile
    // still do, so resuming gives the scale they left, not the one from before the pause.
    void AddPause() { ++_pauses; }
    void RemovePause() { _pauses = _pauses > 0 ? _pauses - 1 : 0; }
    bool IsPaused() const { return _pauses > 0; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    // Length of one physics step in game seconds, default 0.02; 0 runs no steps.
    void SetFixedDeltaTime(float step);
    // Game seconds since start (the start of the current physics step while one runs).
    double GameTime() const { return _inFixedStep ? _fixedTime : _gameTime; }
    double FixedTime() const { return _fixedTime; }
    double RealTimeSinceStart() const { return _realTime; }
    int64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Frame loop use: begin a frame of `realDelta` real seconds; returns the physics steps due.
    int BeginFrame(float realDelta);
    void BeginFixedStep();
    void EndFixedStep();

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    // Longest game delta one frame may take (s), and the most physics steps one frame may run to
    // catch up (time beyond is dropped).
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int MaxStepsPerFrame = 8;
    int _pauses = 0;
    double _gameTime = 0.0;
    double _fixedTime = 0.0;
    double _realTime = 0.0;
    double _accumulator = 0.0;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Engine
