#pragma once
// A move-only callable with room for a few captures inline (48 bytes: an object pointer, a
// handle or two and a vector), falling back to the heap only for larger ones. Tween callbacks
// are made by the hundred while a game plays (a unit's flight, a counter's pop); std::function
// keeps only 16 bytes inline, so nearly every capturing lambda cost an allocation.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}  // NOLINT: empty, as a std::function made from nullptr

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    SmallFunction(F&& f) {  // NOLINT: implicit, as std::function
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> || IsStdFunction<Stored>::value) {
            if (!f) return;  // an empty std::function or a null pointer makes an empty callable
        }
        if constexpr (FitsInline<Stored>) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(f));
            _ops = &InlineOps<Stored>;
        } else {
            ::new (static_cast<void*>(_storage)) Stored*(new Stored(std::forward<F>(f)));
            _ops = &HeapOps<Stored>;
        }
    }

    SmallFunction(SmallFunction&& other) noexcept { Take(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->Invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

private:
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

    template <class Stored>
    static constexpr bool FitsInline =
        sizeof(Stored) <= Capacity &&
        alignof(Stored) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Stored>;

    struct Ops {
        R (*Invoke)(void* storage, Args&&... args);
        void (*Move)(void* from, void* to) noexcept;  // into uninitialised `to`; `from` is destroyed
        void (*Destroy)(void* storage) noexcept;
    };

    template <class Stored>
    static constexpr Ops InlineOps{
        [](void* s, Args&&... args) -> R { return std::invoke(*static_cast<Stored*>(s), std::forward<Args>(args)...); },
        [](void* from, void* to) noexcept {
            ::new (to) Stored(std::move(*static_cast<Stored*>(from)));
            static_cast<Stored*>(from)->~Stored();
        },
        [](void* s) noexcept { static_cast<Stored*>(s)->~Stored(); },
    };
    template <class Stored>
    static constexpr Ops HeapOps{
        [](void* s, Args&&... args) -> R {
            return std::invoke(**static_cast<Stored**>(s), std::forward<Args>(args)...);
        },
        [](void* from, void* to) noexcept { ::new (to) Stored*(*static_cast<Stored**>(from)); },
        [](void* s) noexcept { delete *static_cast<Stored**>(s); },
    };

    void Take(SmallFunction& other) noexcept {
        if (!other._ops) return;
        other._ops->Move(other._storage, _storage);
        _ops = std::exchange(other._ops, nullptr);
    }
    void Reset() noexcept {
        if (_ops) std::exchange(_ops, nullptr)->Destroy(_storage);
    }

    const Ops* _ops = nullptr;
    alignas(std::max_align_t) unsigned char _storage[Capacity];
};

}  // namespace Engine
