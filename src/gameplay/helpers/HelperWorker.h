#pragma once
// A hired helper's body: a carrier of its own (PlayerCollectable with OwnCounts) walked by the
// player's motor, within the level's bounds, along one route: it takes units of the route's kind
// from the source giver and hands them to the destination station. It takes no more than the
// destination waits for (a purchase spot is never paid beyond its price), only the route's kind,
// and pays nothing on its way. It goes with a full load, or with what it has once the source has
// stayed empty for a moment (a wood pile makes units while a carrier waits in it). With nothing to carry (the destination full or paid, the source
// empty and nothing on its back) it waits at its home point.
//
// Other carriers are kept apart by a push away from each within AvoidRadius; a helper that makes
// no headway for a while steps aside before going on, so two helpers meeting head-on never stall.
#include <cstdint>

#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Animator;
}
class Giver;
class PlayerCollectable;
class PlayerMotor;

class HelperWorker : public Engine::Component {
public:
    enum class Task { Idle, ToSource, ToDestination };

    // The route, set by the helper's spot (or by a test).
    Engine::Ref<::Giver> Source;
    Engine::Ref<Engine::Component> Destination;  // an ITaker
    Engine::Vector3 Home{};
    // Units carried at once (the capacity upgrade sets it) and the motor's speed at level 1;
    // SpeedFactor (the speed upgrade) multiplies it.
    int Capacity = 4;
    float BaseMoveSpeed = 200.0f;
    float SpeedFactor = 1.0f;
    // Metres: how close to a zone's centre counts as there, and the room kept from other carriers.
    float ArriveRadius = 0.35f;
    float AvoidRadius = 1.1f;

    Task CurrentTask() const { return _task; }
    ResourceType Kind() const;
    PlayerCollectable* Carrier() const { return _carrier.Get(); }
    // Units the destination still waits for, less what is on the way to it already.
    int DestinationNeed() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    Engine::Vector3 ZoneCentre(const Engine::Component& station) const;
    Engine::Vector3 Steering(Engine::Vector3 target);
    void Decide();
    void Stop();

    Engine::Ref<PlayerCollectable> _carrier;
    Engine::Ref<PlayerMotor> _motor;
    Engine::Ref<Engine::Animator> _animator;  // the model's: its speed follows the walk
    Task _task = Task::Idle;
    Engine::Vector3 _lastCheck{};
    float _sinceCheck = 0.0f;
    float _sideStep = 0.0f;  // seconds left of a step aside
    float _sideSign = 1.0f;
    float _standing = 0.0f;   // seconds at the target
    float _sinceUnit = 0.0f;  // seconds since what it carries last changed
    int _lastCarried = 0;
};
