#pragma once
// The components that get one per-frame hook, in the order they joined. Removal leaves a hole
// that is closed after the pass, so a hook may enable, disable or destroy components safely.
// Consecutive members of one type form a run, and one call of the type's runner serves the run
// (the hook called directly, not through the virtual table, and inlined where it is small).
#include <vector>

#include "platform/core/Component.h"

namespace Engine {

class TickList {
public:
    explicit TickList(TickPhase phase) : _phase(phase) {}

    void Add(Component& c);
    void Remove(Component& c);
    size_t Size() const { return _items.size() - _holes; }

    // Calls the hook of every member present when the pass began, run by run.
    void Run();

private:
    void Compact();
    int Slot() const { return static_cast<int>(_phase); }

    // Where each run begins in _items, and its runner; a run ends where the next begins.
    struct Span {
        size_t Begin;
        TickRunner Runner;
    };
    TickRunner RunnerFor(const Component& c) const;

    std::vector<Component*> _items;
    std::vector<Span> _runs;
    size_t _holes = 0;
    int _running = 0;
    TickPhase _phase;
};

}  // namespace Engine
