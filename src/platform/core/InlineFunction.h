// A callable stored inline, for small trivially copyable callables (captureless lambdas, lambdas
// holding member pointers or function pointers).
//
// The type registry keeps a reader, a writer and often a remapper for every registered field,
// thousands in all. With std::function each of them instantiates a manager, an invoker and the
// type-erasure plumbing; this keeps one call thunk per callable type and makes no allocation, which
// roughly halves the code the registration files compile to.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 32>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: empty, as a std::function assigned nullptr

    // std::conjunction stops at the first false: the copy constructor's own candidate never asks
    // whether an InlineFunction can be called, which needs R complete (an error with some libraries
    // when R is only declared, as the JSON value is in the registry's headers).
    template <class F,
              class = std::enable_if_t<std::conjunction_v<std::negation<std::is_same<std::decay_t<F>, InlineFunction>>,
                                                          std::is_invocable_r<R, const std::decay_t<F>&, Args...>>>>
    InlineFunction(F&& f) {  // NOLINT: implicit, as std::function
        using Stored = std::decay_t<F>;
        static_assert(std::is_trivially_copyable_v<Stored> && std::is_trivially_destructible_v<Stored>,
                      "InlineFunction holds trivially copyable callables only (capture member pointers, "
                      "function pointers or plain values)");
        static_assert(sizeof(Stored) <= Capacity, "callable too large for InlineFunction");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "callable over-aligned for InlineFunction");
        ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(f));
        _call = [](const void* storage, Args... args) -> R {
            return (*std::launder(static_cast<const Stored*>(storage)))(std::forward<Args>(args)...);
        };
    }

    R operator()(Args... args) const { return _call(_storage, std::forward<Args>(args)...); }
    explicit operator bool() const { return _call != nullptr; }

private:
    using Thunk = R (*)(const void*, Args...);
    Thunk _call = nullptr;
    alignas(std::max_align_t) unsigned char _storage[Capacity]{};
};

}  // namespace Engine
