/*
 * Sends the owning effect back to its world's pool, either from the particle system's stop
 * callback or from a delayed call started on enable; DespawnOn picks the route and both end in
 * ReturnToPool.
 */
#include "framework/effects/ParticleDespawner.h"

#include <algorithm>

#include "platform/assets/ObjectPool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Utilities {

using namespace Engine;

void ParticleDespawner::Awake() { _ps = Owner().GetComponent<ParticleSystem>(); }

bool ParticleDespawner::IsStopActionSetToCallback() const {
    // Looks the system up while _ps is unset, so the check also works before Awake has run.
    const ParticleSystem* ps = _ps ? _ps.Get() : Owner().GetComponent<ParticleSystem>();
    return ps && ps->StopAction == ParticleSystemStopAction::Callback;
}

void ParticleDespawner::OnEnable() {
    if (DespawnOn != StopType::TimeAfterSpawn) return;
    _timer->Kill();
    // On real time, so a slowed or frozen game clock does not keep the effect alive.
    _timer = Tweens::DelayedCall(
                 std::max(Time, 0.0f), [this] { ReturnToPool(); }, /*realTime=*/true)
                 .SetOwner(*this);
}

void ParticleDespawner::OnDisable() {
    _timer->Kill();
    _timer = Tween{};
}

void ParticleDespawner::OnParticleSystemStopped() {
    if (DespawnOn == StopType::ParticleStop) ReturnToPool();
}

void ParticleDespawner::ReturnToPool() {
    if (World* w = Owner().GetWorld()) w->Pool().Despawn(Owner());
}

}  // namespace Brindle::Scripts::Utilities
