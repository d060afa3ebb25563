#pragma once
// The one subscriber list of the engine: an ordered list that a walk in progress sees as it was
// when the walk began. A walk holds the list (Hold); a change made while it is held goes to a copy
// that replaces it, so the walk never sees an entry move or vanish under it. A change made while
// nothing holds the list is made in place, so a list that has grown to its size allocates nothing
// more. Copies of a SnapshotList share their list until one of them changes.
//
// Used by code events (Event.h), response lists (ResponseList.h) and listener lists
// (ListenerList.h).
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

template <class T>
class SnapshotList {
public:
    using Items = std::vector<T>;
    using Held = std::shared_ptr<const Items>;

    void Add(T item) { Writable().push_back(std::move(item)); }
    // Removes the first (oldest) entry `matches` picks; false when none does.
    template <class Pred>
    bool EraseFirst(Pred matches) {
        const Items& current = *_items;
        for (size_t i = 0; i < current.size(); ++i) {
            if (matches(current[i])) return EraseAt(i);
        }
        return false;
    }
    // Removes the last (newest) entry `matches` picks; false when none does.
    template <class Pred>
    bool EraseLast(Pred matches) {
        const Items& current = *_items;
        for (size_t i = current.size(); i-- > 0;) {
            if (matches(current[i])) return EraseAt(i);
        }
        return false;
    }
    // Removes every entry `matches` picks (nothing is copied when none does).
    template <class Pred>
    void EraseAll(Pred matches) {
        bool any = false;
        for (const T& item : *_items) any = any || matches(item);
        if (any) std::erase_if(Writable(), matches);
    }
    void Clear() {
        if (_items->empty()) return;
        if (_items.use_count() > 1) {
            _items = std::make_shared<Items>();
        } else {
            _items->clear();
        }
    }

    const Items& Current() const { return *_items; }
    size_t Size() const { return _items->size(); }
    bool Empty() const { return _items->empty(); }

    // The list as it stands, for a walk: while the result lives, changes go to a copy.
    Held Hold() const { return _items; }
    // Whether the list was changed since `held` was taken from it.
    bool ChangedSince(const Held& held) const { return _items != held; }

private:
    Items& Writable() {
        if (_items.use_count() > 1) _items = std::make_shared<Items>(*_items);
        return *_items;
    }
    bool EraseAt(size_t i) {
        Items& items = Writable();
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }

    std::shared_ptr<Items> _items = std::make_shared<Items>();
};

}  // namespace Engine
