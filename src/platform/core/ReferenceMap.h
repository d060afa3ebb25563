#pragma once
// Original-to-copy mapping of a template instance, so copied components can point their
// references at objects inside the new tree instead of the template's.
#include <unordered_map>

#include "platform/core/Object.h"

namespace Engine {

class ReferenceMap {
public:
    void Add(const Object& original, Object& copy) { _map[&original] = &copy; }
    Object* Find(const Object* original) const {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }
    // The copy of the target if it is inside the copied tree; the reference unchanged otherwise.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return ref;
        Object* copy = Find(static_cast<const Object*>(target));
        if (!copy) return ref;
        return Ref<T>(dynamic_cast<T*>(copy));
    }
    template <class T>
    void RemapInPlace(Ref<T>& ref) const { ref = Remap(ref); }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace Engine
