#pragma once
// Components: small behaviours attached to a scene object. The world calls their hooks in the
// frame order of World.h; a component only gets the per-frame hooks it overrides.
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
class ReferenceMap;

// Which per-frame hooks a component type overrides (found at compile time by AddComponent).
enum ComponentHooks : uint8_t {
    HookNone = 0,
    HookFixedUpdate = 1 << 0,
    HookUpdate = 1 << 1,
    HookLateUpdate = 1 << 2,
};

enum class TickPhase : uint8_t { Fixed = 0, Update = 1, Late = 2 };
inline constexpr int TickPhaseCount = 3;

class Component;

// Per-type facts the world needs without knowing the type: its name, hooks and how to copy it.
struct ComponentType {
    const char* Name = "";
    uint8_t Hooks = HookNone;
    std::unique_ptr<Component> (*Clone)(const Component&) = nullptr;  // null: the type cannot be copied
};

class Component : public Object {
public:
    Component() = default;
    // A copy takes the field values and the enabled flag; it belongs to no object until added.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    bool HasOwner() const { return _owner != nullptr; }

    bool Enabled() const { return _enabled; }
    // Enabling or disabling runs OnEnable/OnDisable at once when the object is active.
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }
    const ComponentType& Type() const { return *_type; }

    // Timed routines run on this component and stop when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts, delivered after each physics step.
    virtual void OnOverlapBegin(Collider& /*other*/) {}
    virtual void OnOverlapStay(Collider& /*other*/) {}
    virtual void OnOverlapEnd(Collider& /*other*/) {}
    virtual void OnHitBegin(const Collision& /*collision*/) {}
    virtual void OnHitStay(const Collision& /*collision*/) {}
    virtual void OnHitEnd(const Collision& /*collision*/) {}

    // After a template copy: point references into the copied tree at the copies.
    virtual void RemapReferences(const ReferenceMap& /*map*/) {}

private:
    friend class SceneObject;
    friend class World;
    friend class TickList;

    SceneObject* _owner = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _pendingStart = false;
    bool _destroyRequested = false;
    bool _hasRoutines = false;
    bool _destroyedCalled = false;
    int32_t _tickIndex[TickPhaseCount] = {-1, -1, -1};
};

namespace detail {

template <class T>
constexpr uint8_t HooksOf() {
    uint8_t hooks = HookNone;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) hooks |= HookLateUpdate;
    return hooks;
}

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{
        typeid(T).name(),
        HooksOf<T>(),
        [] {
            if constexpr (std::is_copy_constructible_v<T>) {
                return +[](const Component& c) -> std::unique_ptr<Component> {
                    return std::make_unique<T>(static_cast<const T&>(c));
                };
            } else {
                return static_cast<std::unique_ptr<Component> (*)(const Component&)>(nullptr);
            }
        }(),
    };
    return type;
}

}  // namespace detail

}  // namespace Engine
