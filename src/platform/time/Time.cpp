/*
 * Turns the real length of a frame into scaled game time and a number of physics steps. BeginFrame
 * adds the game delta to an accumulator and returns the steps due. The frame loop then brackets
 * each step with BeginFixedStep and EndFixedStep, which takes that step off the accumulator again.
 * A leftover fraction of a step waits for later frames.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace Engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time scale must be a finite number of at least 0; got " + std::to_string(scale));
        return;
    }
    _timeScale = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step < 0.0f) {
        Log::Error("Fixed step must be a finite number of at least 0; got " + std::to_string(step));
        return;
    }
    _fixedDeltaTime = step;
}

int Time::BeginFrame(float realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0f) realDelta = 0.0f;
    ++_frameCount;
    _unscaledDeltaTime = realDelta;
    _realTime += realDelta;
    _deltaTime = std::min(realDelta, MaximumDeltaTime) * TimeScale();
    _gameTime += _deltaTime;

    if (_fixedDeltaTime <= 0.0f) {
        _accumulator = 0.0;
        return 0;
    }
    _accumulator += _deltaTime;
    // A tiny tolerance keeps 0.02 + 0.02 + ... from missing a step through rounding.
    const double step = _fixedDeltaTime;
    int due = static_cast<int>(std::floor((_accumulator + 1e-9) / step));
    // With a step of 0.02, scale 1 and an empty accumulator, a capped delta of 1/3 s makes 16
    // steps due; 8 run and the accumulator is cut to 0.16.
    if (due > MaxStepsPerFrame) {
        due = MaxStepsPerFrame;
        _accumulator = due * step;  // drop what cannot be caught up
    }
    return due;
}

void Time::BeginFixedStep() { _inFixedStep = true; }

void Time::EndFixedStep() {
    _inFixedStep = false;
    _fixedTime += _fixedDeltaTime;
    // The tolerance in BeginFrame can grant a step slightly early, so the remainder is kept from
    // going below zero.
    _accumulator = std::max(0.0, _accumulator - _fixedDeltaTime);
}

}  // namespace Engine
