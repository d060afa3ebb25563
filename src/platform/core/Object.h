#pragma once
// Base of everything a reference can point at (scene objects, components, assets) and the weak
// handle `Ref<T>` that reads empty once its target is gone.
//
// Each live Object owns a slot in a process-wide table of (pointer, generation). A Ref stores the
// slot index and the generation it saw; when the object dies the slot's generation moves on, so
// every Ref to it reads as empty. No Ref can dangle.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

#include "platform/core/Assert.h"

namespace Engine {

class Object;

namespace detail {
struct HandleTable {
    struct Slot {
        Object* Target = nullptr;
        uint32_t Generation = 1;
        uint32_t NextFree = 0;
    };

    static uint32_t Acquire(Object* target, uint32_t& generation);
    static void Release(uint32_t index);
    // Inline: every weak handle read comes through here.
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= s_count) return nullptr;
        const Slot& s = s_slots[index];
        return s.Generation == generation ? s.Target : nullptr;
    }

    // The table's storage as it stands (moved by Acquire when the table grows).
    static inline const Slot* s_slots = nullptr;
    static inline uint32_t s_count = 0;
};
}  // namespace detail

class Object {
public:
    std::string Name;

    Object();
    explicit Object(std::string name);
    // A copy is a new object with a handle of its own.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    // Objects (scene objects, components, assets) take their memory from free lists by size, so a
    // game that makes and destroys the same kinds of objects frame after frame (units, effects)
    // reuses the memory of the ones it destroyed instead of asking the heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The unsized global form: compilers without sized deallocation (clang before 19) lack the
    // sized aligned one.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    uint32_t HandleIndex() const { return _handleIndex; }
    uint32_t HandleGeneration() const { return _handleGeneration; }
    // Unique id for the object's lifetime (index and generation packed).
    uint64_t InstanceId() const { return (uint64_t{_handleGeneration} << 32) | _handleIndex; }

private:
    uint32_t _handleIndex = 0;
    uint32_t _handleGeneration = 0;
};

// Weak reference to an Object-derived T. Empty when default-constructed, when made from nullptr,
// and once the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit, reads like a null pointer
    Ref(T* target) {        // NOLINT: implicit so components can be assigned directly
        if (target) {
            const Object* o = static_cast<const Object*>(target);
            _ptr = target;
            _index = o->HandleIndex();
            _generation = o->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const { return _ptr && detail::HandleTable::Resolve(_index, _generation) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    // Asserted (debug builds): only a live target is dereferenced; test the Ref first.
    T& operator*() const {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr, "a handle is dereferenced while empty or after its object was destroyed");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // True when this handle was set to an object that has since been destroyed.
    bool WasDestroyed() const { return _ptr && !Get(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* _ptr = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace Engine
