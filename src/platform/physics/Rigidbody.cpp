/*
 * Holds a body's settings and motion requests, and passes them to Bullet once the body is in a
 * simulation. Settings are stored in members first, so they can be set before there is an owner or
 * world; while _physics is set, a change that matters to Bullet is also handed to PhysicsWorld.
 * Velocities act on the live Bullet body at once, whereas forces, torques and moves are only
 * gathered here until the next physics step. Enabling joins the world's simulation, and disabling,
 * destroying or freeing leaves it.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/detail/BulletMath.h"

namespace Engine {

using detail::FromBt;
using detail::ToBt;

// Mass and both drags go through their setters so that bad values are caught; a refused one leaves
// the member's default in place.
Rigidbody::Rigidbody(const Def& def) {
    SetMass(def.Mass);
    SetDrag(def.Drag);
    SetAngularDrag(def.AngularDrag);
    _useGravity = def.UseGravity;
    _isKinematic = def.IsKinematic;
    _constraints = def.Constraints;
    _detectionMode = def.DetectionMode;
}

// Velocities are read through the getters, so copying a simulated body takes its current speed
// rather than the last one set. Gathered forces and moves are not carried over.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _useGravity(other._useGravity),
      _isKinematic(other._isKinematic),
      _constraints(other._constraints),
      _detectionMode(other._detectionMode),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()) {}

// PhysicsWorld lists bodies by raw pointer, so one still registered must be taken out before its
// memory goes.
Rigidbody::~Rigidbody() {
    if (_physics) _physics->RemoveBody(*this);
}

bool Rigidbody::CheckFinite(Vector3 v, const char* what) const {
    if (v.IsFinite()) return true;
    Log::Error(std::string("Refused a non-finite ") + what, HasOwner() ? &Owner() : nullptr);
    return false;
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass)) {
        Log::Error("Refused a non-finite mass", HasOwner() ? &Owner() : nullptr);
        return;
    }
    if (mass < MinMass) {
        Log::Warning("Mass " + std::to_string(mass) + " raised to the smallest mass", HasOwner() ? &Owner() : nullptr);
        mass = MinMass;
    }
    // Compared after the raise: setting 0 on a body already at MinMass logs the warning but
    // triggers no refresh.
    if (mass == _mass) return;
    _mass = mass;
    Refresh();
}

Vector3 Rigidbody::Velocity() const { return _rb ? FromBt(_rb->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!CheckFinite(velocity, "velocity")) return;
    _velocity = velocity;
    if (_rb && !_isKinematic) {
        _rb->setLinearVelocity(ToBt(velocity));
        // A zero velocity does not wake the body, so stopping one that already sleeps leaves it
        // asleep.
        if (velocity != Vector3::Zero()) WakeUp();
    }
}

Vector3 Rigidbody::AngularVelocity() const { return _rb ? FromBt(_rb->getAngularVelocity()) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!CheckFinite(angularVelocity, "angular velocity")) return;
    _angularVelocity = angularVelocity;
    if (_rb && !_isKinematic) {
        _rb->setAngularVelocity(ToBt(angularVelocity));
        if (angularVelocity != Vector3::Zero()) WakeUp();
    }
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Log::Error("Refused drag " + std::to_string(drag) + " (must be finite and not negative)",
                   HasOwner() ? &Owner() : nullptr);
        return;
    }
    // No Refresh here: drag is applied by the physics step itself.
    _drag = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0.0f) {
        Log::Error("Refused angular drag " + std::to_string(drag) + " (must be finite and not negative)",
                   HasOwner() ? &Owner() : nullptr);
        return;
    }
    _angularDrag = drag;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    Refresh();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == _isKinematic) return;
    if (_rb && isKinematic) {
        // Keep the velocity a later switch back to dynamic starts from.
        _velocity = Velocity();
        _angularVelocity = AngularVelocity();
    }
    _isKinematic = isKinematic;
    // Contact rules change with the kind: rebuild so every pair is looked at again.
    if (_physics) _physics->RebuildBody(*this);
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    // Bits outside FreezeAll are dropped.
    _constraints = constraints & FreezeAll;
    Refresh();
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
    _detectionMode = mode;
    Refresh();
}

void Rigidbody::Refresh() {
    if (_physics) _physics->RefreshBody(*this);
}

// Read from the transform, so a requested MovePosition does not show here before a step has
// carried it out.
Vector3 Rigidbody::Position() const { return HasOwner() ? Owner().GetTransform().Position() : Vector3::Zero(); }

Quaternion Rigidbody::Rotation() const {
    return HasOwner() ? Owner().GetTransform().Rotation() : Quaternion::Identity();
}

// Each mode has its own sum, and calls add up until the step: (0, 10, 0) then (0, 5, 0) in one
// mode leave (0, 15, 0). An unknown mode returns before the pending flag is set.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!CheckFinite(force, "force")) return;
    switch (mode) {
        case ForceMode::Force: _force += force; break;
        case ForceMode::Acceleration: _acceleration += force; break;
        case ForceMode::Impulse: _impulse += force; break;
        case ForceMode::VelocityChange: _velocityChange += force; break;
        default:
            Log::Error("Unknown force mode " + std::to_string(static_cast<int>(mode)), HasOwner() ? &Owner() : nullptr);
            return;
    }
    _hasPendingForces = true;
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque")) return;
    switch (mode) {
        case ForceMode::Force: _torque += torque; break;
        case ForceMode::Acceleration: _angularAcceleration += torque; break;
        case ForceMode::Impulse: _angularImpulse += torque; break;
        case ForceMode::VelocityChange: _angularVelocityChange += torque; break;
        default:
            Log::Error("Unknown force mode " + std::to_string(static_cast<int>(mode)), HasOwner() ? &Owner() : nullptr);
            return;
    }
    _hasPendingForces = true;
    WakeUp();
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) || !position.IsFinite() ||
        radius < 0.0f) {
        Log::Error("Refused an explosion with non-finite values or a negative radius", HasOwner() ? &Owner() : nullptr);
        return;
    }
    const Vector3 centre = Position();
    const float distance = Vector3::Distance(centre, position);
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: force 100 at distance 4 of radius 10 gives 0.6, so 60. Radius 0 means no
    // limit and full force at any distance.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the origin for the direction only; distance and falloff keep the real
    // position. With the body at (3, 0, 0), the explosion at the origin and a modifier of 4, the
    // push runs along (0.6, 0.8, 0).
    Vector3 direction = (centre - (position - Vector3::Up() * upwardsModifier)).Normalized();
    // A body exactly at the lowered origin has no direction away from it, so it is pushed straight
    // up.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * (force * falloff), mode);
}

// Moves do not add up: a later call before the step replaces the earlier one.
void Rigidbody::MovePosition(Vector3 position) {
    if (!CheckFinite(position, "move position")) return;
    _movePosition = position;
    _hasMovePosition = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!rotation.IsFinite()) {
        Log::Error("Refused a non-finite move rotation", HasOwner() ? &Owner() : nullptr);
        return;
    }
    _moveRotation = Quaternion::Normalize(rotation);
    _hasMoveRotation = true;
}

void Rigidbody::Sleep() {
    if (!_rb || _isKinematic) return;
    // Velocities are cleared first, otherwise the body would resume its old motion when woken.
    _rb->setLinearVelocity(btVector3(0, 0, 0));
    _rb->setAngularVelocity(btVector3(0, 0, 0));
    _rb->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_rb && !_isKinematic) _rb->activate(true);
}

// False for a kinematic body and for one not in the simulation, not only for one that is awake.
bool Rigidbody::IsSleeping() const { return _rb && !_isKinematic && !_rb->isActive(); }

void Rigidbody::OnEnable() {
    if (World* world = Owner().GetWorld()) Physics::Of(*world).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_physics) _physics->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (!_physics) return;
    // Joints go while the body is still registered. OnDisable makes no such call, as a disabled
    // body may come back.
    _physics->DestroyJointsOf(*this);
    _physics->RemoveBody(*this);
}

}  // namespace Engine
