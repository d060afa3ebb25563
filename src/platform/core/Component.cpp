/*
 * Connects a component to its world through its owner: enable changes and routine calls are passed
 * on to that world. GetTransform and GetWorld need an owner already set, while the other methods
 * check for one.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {

// Owner, lifecycle flags and tick indices keep their defaults, so the copy does not count as
// awoken or started.
Component::Component(const Component& other) : Object(other), _type(other._type), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

World& Component::GetWorld() const { return *_owner->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Set before the world is told, so hooks run from there already see the new value. Without an
    // active owner in a world, only the flag changes.
    _enabled = enabled;
    if (!_owner || !_owner->ActiveInHierarchy()) return;
    World* world = _owner->GetWorld();
    if (!world) return;
    if (enabled) {
        world->ActivateComponent(*this);
    } else {
        world->DeactivateComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && _owner && _owner->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_owner || !_owner->ActiveInHierarchy() || !_owner->GetWorld()) {
        Log::Warning("A routine can only start on a component of an active object", this);
        return {};
    }
    // While this is false, StopAllRoutines has nothing to stop and returns without asking the
    // world.
    _hasRoutines = true;
    World& world = *_owner->GetWorld();
    return world.Routines().Start(*this, std::move(routine), world.GetTime());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_owner && _owner->GetWorld()) _owner->GetWorld()->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_hasRoutines && _owner && _owner->GetWorld()) _owner->GetWorld()->Routines().StopAll(*this);
}

}  // namespace Engine
