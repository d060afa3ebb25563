#include "gameplay/helpers/HelperWorker.h"

#include <algorithm>
#include <cmath>

#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/ITaker.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Seconds between headway checks, metres of headway that count, seconds of a step aside.
constexpr float CheckSeconds = 0.6f;
constexpr float MinHeadway = 0.15f;
constexpr float SideStepSeconds = 0.7f;
// Seconds standing in the destination before a hand-over of its own (an entry's comes first).
constexpr float StandSeconds = 0.3f;
// Seconds without a new unit after which an empty source counts as dry.
constexpr float DryAfterSeconds = 2.5f;
}  // namespace

void HelperWorker::Awake() {
    _carrier = Owner().GetComponent<PlayerCollectable>();
    _motor = Owner().GetComponent<PlayerMotor>();
    _animator = Owner().GetComponentInChildren<Engine::Animator>(true);
}

void HelperWorker::Start() {
    _lastCheck = GetTransform().Position();
    Decide();
}

void HelperWorker::OnDisable() { Stop(); }

ResourceType HelperWorker::Kind() const {
    if (ITaker* taker = Stations::AsTaker(Destination.Get())) return taker->GetResourceType();
    if (const ::Giver* giver = Source.Get()) return giver->CollectableType;
    return ResourceType::Type0;
}

int HelperWorker::DestinationNeed() const {
    ITaker* taker = Stations::AsTaker(Destination.Get());
    if (!taker || !taker->IsThereFreeSpace()) return 0;
    return std::max(0, taker->GetFreeResourceAmount());
}

Engine::Vector3 HelperWorker::ZoneCentre(const Engine::Component& station) const {
    // The zone is the station's trigger box, which may sit off the object's origin.
    const Engine::SceneObject& o = station.Owner();
    if (const auto* box = o.GetComponent<Engine::BoxCollider>(); box && box->IsTrigger()) {
        return o.GetTransform().TransformPoint(box->Center());
    }
    return o.GetTransform().Position();
}

void HelperWorker::Decide() {
    PlayerCollectable* carrier = _carrier.Get();
    if (!carrier) return;
    const ResourceType kind = Kind();
    const int need = DestinationNeed();
    const int carried = carrier->Count(kind);
    const int cap = std::clamp(std::min(Capacity, need), 0, PlayerCollectable::MaxCarryLimit);
    // Only the route's kind, and no more than the destination waits for.
    for (int k = 0; k < ResourceTypeCount; ++k) carrier->CarryCaps[static_cast<size_t>(k)] = 0;
    carrier->CarryCaps[static_cast<size_t>(ResourceIndexOf(kind))] = cap;
    carrier->HandsOverOnlyTo = Destination;
    const ::Giver* source = Source.Get();
    // A source that makes units while a carrier stands in it (a wood pile) is waited at for a
    // while before what is carried goes.
    if (carried != _lastCarried) _sinceUnit = 0.0f;
    _lastCarried = carried;
    const bool sourceDry = !source || (source->PileCount() == 0 && _sinceUnit >= DryAfterSeconds);
    if (carried > 0 && need > 0 && (carried >= cap || sourceDry || _task == Task::ToDestination)) {
        _task = Task::ToDestination;
    } else if (need > 0 && source && carried < cap) {
        _task = Task::ToSource;  // waits there while the source makes more
    } else {
        _task = Task::Idle;
    }
}

Engine::Vector3 HelperWorker::Steering(Engine::Vector3 target) {
    const Engine::Vector3 me = GetTransform().Position();
    Engine::Vector3 to{target.x - me.x, 0.0f, target.z - me.z};
    const float distance = to.Magnitude();
    if (distance < ArriveRadius) return {};
    Engine::Vector3 dir = to / distance;
    // Room from the other carriers: a push away from each one near, stronger the nearer.
    GetWorld().Registry().ForEach<PlayerCollectable>([&](PlayerCollectable& other) {
        if (&other.Owner() == &Owner()) return true;
        const Engine::Vector3 p = other.GetTransform().Position();
        Engine::Vector3 away{me.x - p.x, 0.0f, me.z - p.z};
        const float d = away.Magnitude();
        if (d > 1e-4f && d < AvoidRadius) dir = dir + away / d * ((AvoidRadius - d) / AvoidRadius * 1.5f);
        return true;
    });
    // No headway for a while: a step to the side, the other side next time.
    const float dt = GetWorld().GetTime().FixedDeltaTime();
    _sinceCheck += dt;
    if (_sinceCheck >= CheckSeconds) {
        const Engine::Vector3 moved = me - _lastCheck;
        if (Engine::Vector3{moved.x, 0.0f, moved.z}.Magnitude() < MinHeadway) {
            _sideStep = SideStepSeconds;
            _sideSign = -_sideSign;
        }
        _lastCheck = me;
        _sinceCheck = 0.0f;
    }
    if (_sideStep > 0.0f) {
        _sideStep -= dt;
        dir = dir + Engine::Vector3{-to.z, 0.0f, to.x} / distance * (1.2f * _sideSign);
    }
    const float m = dir.Magnitude();
    // Slows down over the last half metre so it stops inside the zone.
    return m > 1e-4f ? dir / m * std::min(1.0f, distance / 0.5f + 0.3f) : Engine::Vector3{};
}

void HelperWorker::Stop() {
    if (auto* body = Owner().GetComponent<Engine::Rigidbody>()) {
        const Engine::Vector3 v = body->Velocity();
        body->SetVelocity({0.0f, v.y, 0.0f});
    }
}

void HelperWorker::FixedUpdate() {
    _sinceUnit += GetWorld().GetTime().FixedDeltaTime();
    Decide();
    PlayerCollectable* carrier = _carrier.Get();
    Engine::Vector3 target = Home;
    if (_task == Task::ToSource && Source) target = ZoneCentre(*Source);
    if (_task == Task::ToDestination && Destination) target = ZoneCentre(*Destination);
    const Engine::Vector3 dir = Steering(target);
    PlayerMotor* motor = _motor.Get();
    if (Engine::Animator* animator = _animator.Get()) animator->SetFloat("Speed", dir.Magnitude());
    if (motor && dir.SqrMagnitude() > 0.0f) {
        motor->SetMoveSpeed(BaseMoveSpeed * std::max(0.1f, SpeedFactor));
        motor->Move(dir.x, dir.z);
    } else {
        Stop();
    }
    // Standing in the destination with units for it and no hand-over running (it had no room when
    // the helper came in): hand over now, by the same rules as an entry.
    _standing = dir.SqrMagnitude() == 0.0f ? _standing + GetWorld().GetTime().FixedDeltaTime() : 0.0f;
    if (_task == Task::ToDestination && carrier && carrier->RunningBursts() == 0 && _standing >= StandSeconds) {
        if (Engine::Component* station = Destination.Get()) {
            ITaker* taker = Stations::AsTaker(station);
            const int n = std::min(carrier->Count(Kind()), DestinationNeed());
            if (taker && n > 0) carrier->GiveTo(*station, Kind(), taker->GetFreePoint(), n);
        }
    }
    if (LevelManager* levels = GetWorld().Registry().First<LevelManager>()) levels->KeepInBounds(Owner(), Home);
}
