#pragma once
// A simple particle emitter: emits at a rate for Duration seconds (or forever when looping),
// moves particles in a straight line with gravity and fades them over their lifetime. Runs on
// game time in its Update.
//
// When it stops — Stop() and the last particle gone, or a non-looping run that has ended — it
// applies its StopAction; with Callback every enabled component on the same object that
// implements IParticleSystemStoppedHandler hears OnParticleSystemStopped().
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class IParticleSystemStoppedHandler {
public:
    virtual ~IParticleSystemStoppedHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

class ParticleSystem final : public Component {
public:
    // The designer's ranges: content outside them is reported by the content check, and play
    // clamps to them (a content file asking for millions of particles gets these).
    static constexpr int MaxParticlesLimit = 10000;
    static constexpr float MaxEmissionRate = 10000.0f;  // particles per second

    float Duration = 1.0f;  // seconds of emission per run
    bool Loop = false;
    bool PlayOnAwake = true;
    float EmissionRate = 20.0f;  // particles per second, 0 to MaxEmissionRate
    int Burst = 0;               // particles emitted at once when a run starts
    float StartLifetime = 1.0f;  // seconds
    float StartSpeed = 2.0f;     // world units per second, in a cone around the object's up
    float StartSize = 0.2f;      // world units
    Color StartColor = Color::White();
    float GravityModifier = 0.0f;  // times 9.81 m/s^2 downward
    int MaxParticles = 200;        // 0 to MaxParticlesLimit
    ParticleSystemStopAction StopAction = ParticleSystemStopAction::None;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    const std::vector<Particle>& Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    float Time() const { return _time; }

    void Awake() override;
    void Update() override;
    // Advances by `dt` seconds (Update passes the game frame time).
    void Simulate(float dt);

private:
    void Emit(int count);
    void Finish();
    std::vector<Particle> _particles;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace Engine
