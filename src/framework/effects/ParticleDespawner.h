#pragma once
// Returns a pooled particle effect to the pool when its particle system stops (the system's stop
// action must be Callback) or a fixed real time after it is spawned. The timer is cancelled when
// the effect is disabled, so a copy reused later is not sent back early.
#include <cstdint>

#include "framework/effects/RunState.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"

namespace Brindle::Scripts::Utilities {

class ParticleDespawner : public Engine::Component, public Engine::IParticleSystemStoppedHandler {
public:
    enum class StopType : int32_t { ParticleStop = 0, TimeAfterSpawn = 1 };

    StopType DespawnOn = StopType::ParticleStop;
    float Time = 0.0f;  // real seconds after spawn, for TimeAfterSpawn

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParticleSystemStopped() override;
    bool IsStopActionSetToCallback() const;

private:
    void ReturnToPool();
    Engine::Ref<Engine::ParticleSystem> _ps;
    RunState<Engine::Tween> _timer;
};

}  // namespace Brindle::Scripts::Utilities
