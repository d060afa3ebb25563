/*
 * Keeps the components of one tick phase in joining order. Each component stores its own index for
 * the phase, so joining and leaving need no search. Leaving only blanks the entry, and Compact
 * closes the gaps later.
 */
#include "platform/core/TickList.h"

#include "platform/core/Assert.h"

namespace Engine {

void TickList::Add(Component& c) {
    if (c._tickIndex[Slot()] >= 0) return;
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
    _items[static_cast<size_t>(index)] = nullptr;
    c._tickIndex[Slot()] = -1;
    ++_holes;  // closed after the next pass
}

// Order is kept: [A, null, C] becomes [A, C], and the index stored in C drops from 2 to 1.
void TickList::Compact() {
    if (_holes == 0) return;
    size_t write = 0;
    for (size_t read = 0; read < _items.size(); ++read) {
        Component* c = _items[read];
        if (!c) continue;
        c->_tickIndex[Slot()] = static_cast<int32_t>(write);
        _items[write++] = c;
    }
    _items.resize(write);
    _holes = 0;
}

}  // namespace Engine
