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
    float TimeScale() const { return _timeScale; }
    // Negative and non-finite scales are refused (logged); 0 stops game time and physics.
    void SetTimeScale(float scale);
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
    double _gameTime = 0.0;
    double _fixedTime = 0.0;
    double _realTime = 0.0;
    double _accumulator = 0.0;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace Engine
