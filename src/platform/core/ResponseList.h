#pragma once
// Editor-bound response lists: ordered calls run by Invoke. Entries come from scene files as
// (object, component, method) bindings resolved through the type registry, or from code.
// Calls whose target object was destroyed are skipped; the list is snapshotted per Invoke.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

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
    void RemoveAllListeners() { _entries = std::make_shared<std::vector<Entry>>(); }
    size_t Count() const { return _entries->size(); }
    const std::vector<Entry>& Entries() const { return *_entries; }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = _entries;
        for (const auto& e : *snapshot) {
            if (e.HasTarget && !e.Target) continue;
            if (e.Call) e.Call(args...);
        }
    }

private:
    void Append(Entry e) {
        auto next = std::make_shared<std::vector<Entry>>(*_entries);
        next->push_back(std::move(e));
        _entries = std::move(next);
    }

    std::shared_ptr<const std::vector<Entry>> _entries = std::make_shared<std::vector<Entry>>();
};

using ResponseList = ResponseListOf<>;

}  // namespace Engine
