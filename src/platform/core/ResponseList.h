#pragma once
// Editor-bound response lists: ordered calls run by Invoke. Entries come from scene files as
// (object, component, method) bindings resolved through the type registry, or from code.
// Calls whose target object was destroyed are skipped; an Invoke runs over the list as it was when
// it began (a SnapshotList: calls added or removed meanwhile count from the next Invoke).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SnapshotList.h"

namespace Engine {

template <class... Args>
class ResponseListOf {
public:
    struct Entry {
        std::function<void(Args...)> Call;
        Ref<Object> Target;  // empty for calls not tied to an object
        bool HasTarget = false;
        // Where the binding came from, for tools and messages ("Door/Animator.Open").
        std::string Description;
    };

    void AddListener(std::function<void(Args...)> call, std::string description = {}) {
        Append(Entry{std::move(call), Ref<Object>(), false, std::move(description)});
    }
    void AddBinding(Object& target, std::function<void(Args...)> call, std::string description = {}) {
        Append(Entry{std::move(call), Ref<Object>(&target), true, std::move(description)});
    }
    void RemoveAllListeners() { _entries.Clear(); }
    size_t Count() const { return _entries.Size(); }
    const std::vector<Entry>& Entries() const { return _entries.Current(); }

    void Invoke(Args... args) const {
        const auto held = _entries.Hold();
        for (const auto& e : *held) {
            if (e.HasTarget && !e.Target) continue;
            if (e.Call) e.Call(args...);
        }
    }

private:
    void Append(Entry e) { _entries.Add(std::move(e)); }

    SnapshotList<Entry> _entries;
};

using ResponseList = ResponseListOf<>;

}  // namespace Engine
