#include "platform/core/ComponentRegistry.h"

#include <atomic>

#include "platform/core/Check.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {

size_t ComponentRegistry::NextFamilyIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

int32_t ComponentRegistry::SlotOf(const ComponentType& type) {
    // Type records are process-wide, so are their slots; each world sizes its lists to them.
    static std::atomic<int32_t> next{0};
    if (type.RegistrySlot < 0) type.RegistrySlot = next++;
    return type.RegistrySlot;
}

ComponentRegistry::ComponentRegistry(World& world) : _world(world) {
    // Room for every type and query a game has, and for what a pass unlists, made once.
    _lists.reserve(256);
    _families.reserve(64);
    _asked.reserve(64);
    _unlinkLater.reserve(256);
}

ComponentRegistry::TypeList& ComponentRegistry::ListOf(const ComponentType& type, Component& sample) {
    const int32_t slot = SlotOf(type);
    if (static_cast<size_t>(slot) >= _lists.size()) _lists.resize(static_cast<size_t>(slot) + 1);
    TypeList& list = _lists[static_cast<size_t>(slot)];
    if (list.FamiliesChecked < _asked.size()) Classify(slot, sample);
    return list;
}

void ComponentRegistry::Add(Component& c) {
    if (!c._type || c._listed) return;
    TypeList& list = ListOf(*c._type, c);
    if (list.Asked) Append(list, c);
}

void ComponentRegistry::Append(TypeList& list, Component& c) {
    c._listed = true;
    ++list.Version;
    ++_count;
    if (c._linked) return;  // unlisted and listed again within one pass: it keeps its place
    c._linked = true;
    c._listPrev = list.Tail;
    c._listNext = nullptr;
    (list.Tail ? list.Tail->_listNext : list.Head) = &c;
    list.Tail = &c;
}

void ComponentRegistry::Remove(Component& c) {
    if (!c._listed) return;
    c._listed = false;
    ++_lists[static_cast<size_t>(c._type->RegistrySlot)].Version;
    --_count;
    // A pass may stand on it or be about to step through it: it goes once the pass is over.
    if (_running > 0) {
        _unlinkLater.push_back(&c);
    } else {
        Unlink(c);
    }
}

void ComponentRegistry::Unlink(Component& c) {
    if (!c._linked || c._listed) return;
    TypeList& list = _lists[static_cast<size_t>(c._type->RegistrySlot)];
    (c._listPrev ? c._listPrev->_listNext : list.Head) = c._listNext;
    (c._listNext ? c._listNext->_listPrev : list.Tail) = c._listPrev;
    c._listPrev = c._listNext = nullptr;
    c._linked = false;
}

void ComponentRegistry::UnlinkLater() {
    for (Component* c : _unlinkLater) Unlink(*c);
    _unlinkLater.clear();
}

const ComponentRegistry::Family& ComponentRegistry::FamilyOf(size_t index, ClassifyFn classify) {
    if (index >= _families.size()) _families.resize(index + 1);
    Family& family = _families[index];
    if (family.Classify) return family;
    // A query asked for the first time: list what is enabled already, the types it brings in
    // sorted by the first component met of each.
    family.Classify = classify;
    family.Members.reserve(16);
    _asked.push_back(index);
    _world.VisitObjects([&](SceneObject& o) {
        for (const auto& owned : o.Components()) {
            Component& c = *owned;
            if (!c._type || !c._enableCalled) continue;
            TypeList& list = ListOf(*c._type, c);  // listed types meet the new query here too
            if (list.Asked && !c._listed) Append(list, c);
        }
        return true;
    });
    return family;
}

void ComponentRegistry::Classify(int32_t slot, Component& sample) {
    // Against the families this type has not met; a type with nothing enabled is left for its
    // next Add, which is when its answer starts to matter.
    TypeList& list = _lists[static_cast<size_t>(slot)];
    for (size_t a = list.FamiliesChecked; a < _asked.size(); ++a) {
        Family& family = _families[_asked[a]];
        const std::ptrdiff_t offset = family.Classify(sample);
        if (offset == ComponentType::NoCast) continue;
        family.Members.push_back({slot, offset});
        list.Asked = true;
    }
    list.FamiliesChecked = _asked.size();
}

}  // namespace Engine
