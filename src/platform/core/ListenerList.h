#pragma once
// Registration list of the asset-side broadcasters (camera shake sources, game events): listeners
// in registration order, duplicates allowed. A broadcast walks the list as it was when it began
// (a SnapshotList), from the newest entry to the oldest, and skips entries that left the list (or
// were destroyed) while it ran, so a response that unregisters itself or others never shifts the
// walk, and a listener registered during a broadcast waits for the next one.
#include <algorithm>
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/SnapshotList.h"

namespace Engine {

template <class T>
class ListenerList {
public:
    void Register(T& listener) { _entries.Add(Entry{Ref<T>(&listener), _nextId++}); }
    // Removes the first registration of `listener`; nothing when it is not registered.
    void Unregister(const T& listener) {
        _entries.EraseFirst([&](const Entry& e) { return e.Listener.Get() == &listener; });
    }

    template <class F>
    void ForEachNewestFirst(F&& call) const {
        const auto held = _entries.Hold();
        for (size_t i = held->size(); i-- > 0;) {
            const Entry& e = (*held)[i];
            T* listener = e.Listener.Get();
            // Unchanged list: every entry of the walk is still registered.
            if (!listener || (_entries.ChangedSince(held) && !StillRegistered(e.Id))) continue;
            call(*listener);
        }
    }

    size_t Count() const { return _entries.Size(); }
    bool Contains(const T& listener) const {
        const auto& current = _entries.Current();
        return std::any_of(current.begin(), current.end(),
                           [&](const Entry& e) { return e.Listener.Get() == &listener; });
    }
    void Clear() { _entries.Clear(); }

private:
    struct Entry {
        Ref<T> Listener;
        uint64_t Id = 0;
    };

    bool StillRegistered(uint64_t id) const {
        const auto& current = _entries.Current();
        return std::any_of(current.begin(), current.end(), [id](const Entry& e) { return e.Id == id; });
    }

    SnapshotList<Entry> _entries;
    uint64_t _nextId = 1;
};

}  // namespace Engine
