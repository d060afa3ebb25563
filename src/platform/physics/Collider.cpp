/*
 * Keeps a collider's settings and its place in the physics world in step. Enabling hands the
 * collider to its world's physics; disabling, OnDestroy or the destructor takes it out as long as
 * _physics is set. Centre changes go through MarkShapeDirty, while a trigger change leaves the
 * simulation and joins it again.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

namespace Engine {

Collider::Collider(const Collider& other) : Component(other), _center(other._center), _isTrigger(other._isTrigger) {}

Collider::~Collider() {
    // Normally gone by OnDisable; this covers a collider freed without its hooks (with its object,
    // whose transform is freed first).
    if (_physics) _physics->RemoveCollider(*this, false, false);
}

void Collider::SetCenter(Vector3 center) {
    if (!center.IsFinite()) {
        Log::Error("Refused a non-finite collider centre", HasOwner() ? &Owner() : nullptr);
        return;
    }
    if (center == _center) return;
    _center = center;
    MarkShapeDirty();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    if (_physics) {
        // The pairs change kind: end them as they were, then rejoin as the new kind.
        PhysicsWorld* physics = _physics;
        physics->RemoveCollider(*this, true);
        _isTrigger = isTrigger;
        // A disabled collider, or one on an inactive object, stays out here; OnEnable adds it
        // later with the new flag.
        if (IsActiveAndEnabled()) physics->AddCollider(*this);
        return;
    }
    _isTrigger = isTrigger;
}

void Collider::MarkShapeDirty() {
    // _shapeDirty doubles as the "already queued" mark, so several changes before a rebuild add
    // one entry. Outside the simulation only the flag is set.
    if (_physics && !_shapeDirty) _physics->_dirtyShapes.emplace_back(this);
    _shapeDirty = true;
}

float Collider::CheckedSize(float value, const char* what) const {
    const Object* context = HasOwner() ? &Owner() : nullptr;
    if (!std::isfinite(value)) {
        Log::Error(std::string("Refused a non-finite collider ") + what, context);
        // Accepted sizes are at least MinSize, so a negative result can only mean refusal. A
        // finite negative input is raised, not refused: -5 gives 0.001.
        return -1.0f;
    }
    if (value < MinSize) {
        Log::Warning(std::string("Collider ") + what + " " + std::to_string(value) + " raised to the smallest size",
                     context);
        return MinSize;
    }
    return value;
}

Vector3 Collider::CheckedSize(Vector3 value, const char* what) const {
    const Object* context = HasOwner() ? &Owner() : nullptr;
    if (!value.IsFinite()) {
        Log::Error(std::string("Refused a non-finite collider ") + what, context);
        return {-1.0f, -1.0f, -1.0f};
    }
    if (value.x < MinSize || value.y < MinSize || value.z < MinSize) {
        Log::Warning(std::string("Collider ") + what + " raised to the smallest size", context);
        // Each component is raised on its own: (2, 0, 1) becomes (2, 0.001, 1).
        return {std::fmax(value.x, MinSize), std::fmax(value.y, MinSize), std::fmax(value.z, MinSize)};
    }
    return value;
}

void Collider::OnEnable() {
    if (World* world = Owner().GetWorld()) Physics::Of(*world).AddCollider(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->RemoveCollider(*this, true);
}

void Collider::OnDestroy() {
    if (_physics) _physics->RemoveCollider(*this, true);
}

}  // namespace Engine
