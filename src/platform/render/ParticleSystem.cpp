/*
 * Simulates a particle effect on the CPU, from emission to the action taken when it ends. Play
 * starts a run, and Update passes the world's frame time to Simulate, which ages and moves the
 * particles, drops expired ones and then emits new ones. Two flags drive a run: emission can end
 * while it is still playing, and Finish waits until the last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"

namespace Engine {

void ParticleSystem::Awake() {
    if (PlayOnAwake) Play();
}

// Restarts the clock and the emission debt but keeps live particles, which still count towards the
// cap when the burst is emitted.
void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _emitDebt = 0.0f;
    if (Burst > 0) Emit(Burst);
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    if (!_playing) return;
    _emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) _particles.clear();
    if (_particles.empty()) Finish();
}

void ParticleSystem::Update() {
    if (!HasOwner() || !Owner().GetWorld()) return;
    Simulate(Owner().GetWorld()->GetTime().DeltaTime());
}

void ParticleSystem::Emit(int count) {
    const Vector3 origin = HasOwner() ? GetTransform().Position() : Vector3::Zero();
    const Vector3 up = HasOwner() ? GetTransform().Up() : Vector3::Up();
    const int cap = std::clamp(MaxParticles, 0, MaxParticlesLimit);
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < cap; ++i) {
        // A 25-degree cone around the object's up axis.
        const Vector3 jitter{Random::Range(-0.45f, 0.45f), 0.0f, Random::Range(-0.45f, 0.45f)};
        Particle p;
        p.Position = origin;
        p.Velocity = (up + jitter).Normalized() * StartSpeed;
        p.Lifetime = StartLifetime;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f)) dt = 0.0f;  // negative or NaN
    dt = std::min(dt, 3600.0f);
    const Vector3 gravity = Vector3::Down() * (9.81f * GravityModifier);
    for (Particle& p : _particles) {
        p.Age += dt;
        // Velocity is updated before position, so this step's gravity already affects this step's
        // movement.
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // Removing expired particles before emitting frees their slots for this step's new ones.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (!_playing) return;
    if (_emitting) {
        _time += dt;
        // The debt never exceeds what could be emitted at once, whatever rate the content gives.
        const float rate = std::isfinite(EmissionRate) ? std::clamp(EmissionRate, 0.0f, MaxEmissionRate) : 0.0f;
        _emitDebt = std::min(_emitDebt + rate * dt, static_cast<float>(std::clamp(MaxParticles, 0, MaxParticlesLimit)));
        // Only whole particles are emitted and the fraction carries over: at rate 50 and dt 0.05
        // the debt is 2.5, so 2 are emitted and 0.5 stays.
        const int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
        if (!Loop && _time >= Duration) _emitting = false;
        // Keeps the overshoot, so 5.3 with a Duration of 5 becomes 0.3; the lower bound avoids a
        // zero divisor.
        if (Loop && _time >= Duration) _time = std::fmod(_time, std::max(Duration, 1e-3f));
    }
    if (!_emitting && _particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the stop action runs, so a handler that calls Play starts a run that stays
    // on.
    _playing = false;
    _emitting = false;
    if (!HasOwner()) return;
    switch (StopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: Owner().SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Owner().Destroy(); break;
        case ParticleSystemStopAction::Callback: {
            // Snapshot first: a handler may add or remove components.
            std::vector<Ref<Component>> targets;
            for (const auto& c : Owner().Components()) {
                if (c->IsActiveAndEnabled() && dynamic_cast<IParticleSystemStoppedHandler*>(c.get()))
                    targets.emplace_back(c.get());
            }
            for (const Ref<Component>& t : targets) {
                if (auto* h = dynamic_cast<IParticleSystemStoppedHandler*>(t.Get())) h->OnParticleSystemStopped();
            }
            break;
        }
    }
}

}  // namespace Engine
