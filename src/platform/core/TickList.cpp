#include "platform/core/TickList.h"

#include <typeinfo>

#include "platform/core/Assert.h"

namespace Engine {

TickRunner TickList::RunnerFor(const Component& c) const {
    static constexpr TickRunner Virtual[TickPhaseCount] = {&detail::RunTicksVirtual<0>, &detail::RunTicksVirtual<1>,
                                                           &detail::RunTicksVirtual<2>};
    const ComponentType* type = c.TypeRecord();
    // The direct call is right only for a component whose record names its own type.
    if (type && type->Runners[Slot()] && type->Info && typeid(c) == *type->Info) return type->Runners[Slot()];
    return Virtual[Slot()];
}

void TickList::Add(Component& c) {
    if (c._tickIndex[Slot()] >= 0) return;
    const TickRunner runner = RunnerFor(c);
    if (_runs.empty() || _runs.back().Runner != runner) _runs.push_back({_items.size(), runner});
    c._tickIndex[Slot()] = static_cast<int32_t>(_items.size());
    _items.push_back(&c);
}

void TickList::Remove(Component& c) {
    const int32_t index = c._tickIndex[Slot()];
    if (index < 0) return;
    const bool inTable = static_cast<size_t>(index) < _items.size() && _items[static_cast<size_t>(index)] == &c;
    ENGINE_ASSERT(inTable, "a component's tick index does not point at its own entry");
    if (!inTable) {
        c._tickIndex[Slot()] = -1;  // forget the stale index; the entry it named is not touched
        return;
    }
    _items[static_cast<size_t>(index)] = nullptr;  // the run keeps its runner; the hole is skipped
    c._tickIndex[Slot()] = -1;
    ++_holes;  // closed after the next pass
}

void TickList::Run() {
    ++_running;
    // Members and runs that join during the pass begin at or after `n` and wait for the next one.
    const size_t n = _items.size();
    const size_t runs = _runs.size();
    for (size_t r = 0; r < runs; ++r) {
        const size_t begin = _runs[r].Begin;
        const size_t end = r + 1 < _runs.size() && _runs[r + 1].Begin < n ? _runs[r + 1].Begin : n;
        _runs[r].Runner(_items, begin, end);
    }
    --_running;
    if (_running == 0) Compact();
}

void TickList::Compact() {
    if (_holes == 0) return;
    size_t write = 0;
    size_t runsWritten = 0;
    size_t r = 0;  // the run `read` lies in
    for (size_t read = 0; read < _items.size(); ++read) {
        while (r + 1 < _runs.size() && _runs[r + 1].Begin <= read) ++r;
        Component* c = _items[read];
        if (!c) continue;
        const TickRunner runner = _runs[r].Runner;
        if (runsWritten == 0 || _runs[runsWritten - 1].Runner != runner) {
            // Written over runs already read past (runsWritten <= r + 1 always).
            _runs[runsWritten++] = {write, runner};
        }
        c->_tickIndex[Slot()] = static_cast<int32_t>(write);
        _items[write++] = c;
    }
    _items.resize(write);
    _runs.resize(runsWritten);
    _holes = 0;
}

}  // namespace Engine
