#pragma once
// Registration list of the asset-side broadcasters (camera shake sources, game events): listeners
// in registration order, duplicates allowed. A broadcast walks a snapshot from the newest entry to
// the oldest and skips entries that left the list (or were destroyed) while it ran, so a response
// that unregisters itself or others never shifts the walk, and a listener registered during a
// broadcast waits for the next one.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace Brindle::Scripts::Utilities {

template <class T>
class ListenerList {
public:
    void Register(T& listener) {
        auto next = std::make_shared<List>(*_entries);
        next->push_back(Entry{Engine::Ref<T>(&listener), _nextId++});
        _entries = std::move(next);
    }
    // Removes the first registration of `listener`; nothing when it is not registered.
    void Unregister(const T& listener) {
        const List& current = *_entries;
        auto it =
            std::find_if(current.begin(), current.end(), [&](const Entry& e) { return e.Listener.Get() == &listener; });
        if (it == current.end()) return;
        auto next = std::make_shared<List>(current);
        next->erase(next->begin() + (it - current.begin()));
        _entries = std::move(next);
    }

    template <class F>
    void ForEachNewestFirst(F&& call) const {
        const std::shared_ptr<const List> snapshot = _entries;
        for (size_t i = snapshot->size(); i-- > 0;) {
            const Entry& e = (*snapshot)[i];
            T* listener = e.Listener.Get();
            // Unchanged list: every entry of the snapshot is still registered.
            if (!listener || (_entries != snapshot && !StillRegistered(e.Id))) continue;
            call(*listener);
        }
    }

    size_t Count() const { return _entries->size(); }
    bool Contains(const T& listener) const {
        return std::any_of(_entries->begin(), _entries->end(),
                           [&](const Entry& e) { return e.Listener.Get() == &listener; });
    }
    void Clear() { _entries = std::make_shared<List>(); }

private:
    struct Entry {
        Engine::Ref<T> Listener;
        uint64_t Id = 0;
    };
    using List = std::vector<Entry>;

    bool StillRegistered(uint64_t id) const {
        return std::any_of(_entries->begin(), _entries->end(), [id](const Entry& e) { return e.Id == id; });
    }

    std::shared_ptr<const List> _entries = std::make_shared<List>();
    uint64_t _nextId = 1;
};

}  // namespace Brindle::Scripts::Utilities
