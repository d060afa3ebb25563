#pragma once
// The components that get one per-frame hook, in the order they joined. Removal leaves a hole
// that is closed after the pass, so a hook may enable, disable or destroy components safely.
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

class TickList {
public:
    explicit TickList(TickPhase phase) : _phase(phase) {}

    void Add(Component& c);
    void Remove(Component& c);
    size_t Size() const { return _items.size() - _holes; }

    // Calls f on every member present when the pass began.
    template <class F>
    void Run(F&& f) {
        ++_running;
        const size_t n = _items.size();
        for (size_t i = 0; i < n; ++i) {
            if (Component* c = _items[i]) f(*c);
        }
        --_running;
        if (_running == 0) Compact();
    }

private:
    void Compact();
    int Slot() const { return static_cast<int>(_phase); }

    std::vector<Component*> _items;
    size_t _holes = 0;
    int _running = 0;
    TickPhase _phase;
};

}  // namespace Engine
