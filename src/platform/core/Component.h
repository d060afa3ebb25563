#pragma once
// Components: small behaviours attached to a scene object. The world calls their hooks in the
// frame order of World.h; a component only gets the per-frame hooks it overrides.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <typeinfo>
#include <vector>

#include "platform/core/Assert.h"

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SmallBlocks.h"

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
    HookContacts = 1 << 3,  // any of the overlap or hit hooks
};

enum class TickPhase : uint8_t { Fixed = 0, Update = 1, Late = 2 };
inline constexpr int TickPhaseCount = 3;

class Component;

// Per-type facts the world needs without knowing the type: its name, hooks and how to copy it.
// Every component carries the record of its own (most derived) type, so a lookup by type compares
// records first and casts only for base-class and interface queries, whose answers each record
// keeps (see detail::ComponentCast).
struct ComponentType {
    const char* Name = "";
    uint8_t Hooks = HookNone;
    std::unique_ptr<Component> (*Clone)(const Component&) = nullptr;  // null: the type cannot be copied
    const std::type_info* Info = nullptr;                             // the type itself

    // Answers to "is a component of this type also a T?" asked so far: the query's key and the
    // pointer adjustment from Component to T, or NoCast. A type meets only a few such queries.
    struct CastAnswer {
        const void* Query;
        std::ptrdiff_t Offset;
    };
    static constexpr std::ptrdiff_t NoCast = PTRDIFF_MIN;
    mutable PooledVector<CastAnswer> Casts;
};

class Component : public Object {
public:
    // Components of one size share pooled storage, so components made together (the ones a
    // per-frame list walks) lie together in memory. See ComponentStorage.cpp.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    Component() = default;
    // A copy takes the field values and the enabled flag; it belongs to no object until added.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // The object the component is on. Asserted (debug builds): a component is read through its
    // owner only once it has one (AddComponent gives it); see HasOwner.
    SceneObject& Owner() const {
        ENGINE_ASSERT(_owner != nullptr, "a component's owner is read before it has one");
        return *_owner;
    }
    Transform& GetTransform() const;
    World& GetWorld() const;
    bool HasOwner() const { return _owner != nullptr; }

    bool Enabled() const { return _enabled; }
    // Enabling or disabling runs OnEnable/OnDisable at once when the object is active.
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in its hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return _started; }
    // Marked for destruction at the end of the frame (World::Destroy).
    bool IsDestroyRequested() const { return _destroyRequested; }
    const ComponentType& Type() const { return *_type; }
    // Null only for a component that was never added to an object.
    const ComponentType* TypeRecord() const { return _type; }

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
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        hooks |= HookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) hooks |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnOverlapBegin), decltype(&Component::OnOverlapBegin)> ||
                  !std::is_same_v<decltype(&T::OnOverlapStay), decltype(&Component::OnOverlapStay)> ||
                  !std::is_same_v<decltype(&T::OnOverlapEnd), decltype(&Component::OnOverlapEnd)> ||
                  !std::is_same_v<decltype(&T::OnHitBegin), decltype(&Component::OnHitBegin)> ||
                  !std::is_same_v<decltype(&T::OnHitStay), decltype(&Component::OnHitStay)> ||
                  !std::is_same_v<decltype(&T::OnHitEnd), decltype(&Component::OnHitEnd)>) {
        hooks |= HookContacts;
    }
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
        &typeid(T),
        {},
    };
    return type;
}

// One address per queried type: the key of its answers in ComponentType::Casts.
template <class T>
struct CastQuery {
    static constexpr char Key = 0;
};

// `c` as a T (a component type, a base of one, or an interface it implements), or null. The
// exact type is a comparison of type records; a final T needs nothing more. Other queries are
// answered by a cast once per (component type, T) and remembered in the type record.
template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        const ComponentType* type = c->TypeRecord();
        if constexpr (std::is_base_of_v<Component, U>) {
            if (type && type->Info == &typeid(U)) return static_cast<U*>(c);
            if constexpr (std::is_final_v<U>) {
                if (type && type->Info) return nullptr;
            }
        }
        // The record describes the object only when it names the object's own type (it always
        // does for components added by type, copied or loaded).
        if (!type || !type->Info || typeid(*c) != *type->Info) return dynamic_cast<U*>(c);
        const void* query = &CastQuery<U>::Key;
        for (const ComponentType::CastAnswer& a : type->Casts) {
            if (a.Query != query) continue;
            if (a.Offset == ComponentType::NoCast) return nullptr;
            return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + a.Offset);
        }
        U* t = dynamic_cast<U*>(c);
        type->Casts.push_back(
            {query, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : ComponentType::NoCast});
        return t;
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace detail

}  // namespace Engine
