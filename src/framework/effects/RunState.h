#pragma once
// Run-time state of a component that a copy must not share: a copy (template instancing, pool
// copies) starts with a fresh value instead of the original's running tweens, routines or flags.
#include <utility>

namespace Brindle::Scripts {

template <class T>
class RunState {
public:
    RunState() = default;
    explicit RunState(T initial) : _initial(initial), _value(std::move(initial)) {}
    RunState(const RunState& other) : _initial(other._initial), _value(other._initial) {}
    RunState& operator=(const RunState& other) {
        if (this != &other) _value = other._initial;
        return *this;
    }
    RunState& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }

private:
    T _initial{};
    T _value{};
};

}  // namespace Brindle::Scripts
