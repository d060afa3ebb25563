/*
 * Drives the current world's time scale and physics step through tweens and delayed calls that end
 * in SetTimescale. ChangeTimescale keeps its ramp in g_change so that the next call can stop it.
 * EnterSlowMotion and FrameFreeze keep no handle, so their later steps still run after another
 * operation has started. Both read ReturnScale at the start and carry it in their callbacks to
 * restore it at the end.
 */
#include "framework/effects/TimescaleManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::TimeSystem {

using namespace Engine;

namespace {

World* CurrentWorld(const char* operation) {
    World* world = World::Current();
    if (!world) Log::Warning(std::string("TimescaleManager.") + operation + ": no world is running");
    return world;
}

// The ramp of the last ChangeTimescale; a new change replaces it.
Tween g_change;

}  // namespace

// A current scale of 0.3 gives 1 and one of 1.5 gives 1.5, so an effect started during slow motion
// ends at normal speed. Without a world the answer is 1.
float TimescaleManager::ReturnScale() {
    World* world = World::Current();
    // A pause is not a time scale to return to: the scale under it is.
    const float current = world ? world->GetTime().UnpausedTimeScale() : 1.0f;
    return current >= 1.0f ? current : 1.0f;
}

void TimescaleManager::SetTimescale(float newScale) {
    World* world = CurrentWorld("SetTimescale");
    if (!world) return;
    if (!std::isfinite(newScale)) {
        Log::Warning("TimescaleManager.SetTimescale: refused a scale that is not a number");
        return;
    }
    const float scale = std::max(newScale, 0.0f);
    world->GetTime().SetTimeScale(scale);
    // Half speed gives a step of 0.01 s: still 50 steps in a real second, since game time covers
    // only 0.5 s in it.
    world->GetTime().SetFixedDeltaTime(scale * BaseFixedStep);
}

void TimescaleManager::ChangeTimescale(float targetTimescale, float transitionDurationInSeconds) {
    World* world = CurrentWorld("ChangeTimescale");
    if (!world) return;
    if (!std::isfinite(targetTimescale)) {
        Log::Warning("TimescaleManager.ChangeTimescale: refused a target that is not a number");
        return;
    }
    const float target = std::max(targetTimescale, 0.0f);
    g_change.Kill();
    g_change = Tweens::Value(world->GetTime().UnpausedTimeScale(), target, std::max(transitionDurationInSeconds, 0.0f),
                             [](float v) { SetTimescale(v); })
                   .SetEase(Ease::OutQuad)
                   .SetClock(TweenClock::Real);
}

void TimescaleManager::EnterSlowMotion(float targetTimescale, float transitionDurationInSeconds,
                                       float slowMotionDurationInSeconds) {
    World* world = CurrentWorld("EnterSlowMotion");
    if (!world) return;
    // The negated test refuses NaN too. The ramp back divides by the target, so 0 cannot be let
    // through.
    if (!(targetTimescale > 0.0f) || !std::isfinite(targetTimescale)) {
        Log::Warning("TimescaleManager.EnterSlowMotion: a target scale of " + std::to_string(targetTimescale) +
                     " is refused (it must be above 0)");
        return;
    }
    const float back = ReturnScale();
    const float target = targetTimescale;
    const float transition = std::max(transitionDurationInSeconds, 0.0f);
    const float hold = std::max(slowMotionDurationInSeconds, 0.0f);
    // The ramp starts from the return scale at once, so it also moves when game time was stopped.
    SetTimescale(back);
    Tweens::Value(back, target, transition, [](float v) { SetTimescale(v); })
        .SetEase(Ease::OutQuad)
        .OnComplete([back, target, transition, hold] {
            // Held on real time, since at a scale of 0.25 a one-second hold on game time would
            // last four. The ramp back then gets speed 4, which at its start cancels the 0.25.
            Tweens::DelayedCall(
                hold,
                [back, target, transition] {
                    // Starts at the slowed scale: the speed factor makes it advance at real-time speed.
                    Tweens::Value(target, back, transition, [](float v) { SetTimescale(v); })
                        .SetEase(Ease::InQuad)
                        .SetSpeed(1.0f / target);
                },
                /*realTime=*/true);
        });
}

void TimescaleManager::FrameFreeze(int frameCount) {
    World* world = CurrentWorld("FrameFreeze");
    if (!world) return;
    if (frameCount <= 0) {
        Log::Warning("TimescaleManager.FrameFreeze: a frame count of " + std::to_string(frameCount) +
                     " is refused (it must be above 0)");
        return;
    }
    const float back = ReturnScale();
    // With a last frame of 0.02 s a count of 3 freezes for 0.06 s; a 0.2 s hitch is measured as
    // 1/30 s, so 3 frames give 0.1 s.
    const float frame = std::clamp(world->GetTime().RealDeltaTime(), 0.0f, MaxFreezeFrameTime);
    world->GetTime().SetTimeScale(0.0f);
    world->GetTime().SetFixedDeltaTime(0.0f);
    // Needs real time: game time stands still here, so a delay on it would not run out.
    Tweens::DelayedCall(
        frame * static_cast<float>(frameCount), [back] { SetTimescale(back); }, /*realTime=*/true);
}

}  // namespace Brindle::Scripts::TimeSystem
