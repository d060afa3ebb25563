#pragma once
// Original-to-copy mapping of a template instance, so copied components can point their
// references at objects inside the new tree instead of the template's.
//
// Kept as a borrowed list sorted on first look-up: a copy adds every pair, then looks them up,
// and making a unit from a template frame after frame then needs no memory of its own.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>

#include "platform/core/Object.h"
#include "platform/core/ScratchVector.h"

namespace Engine {

class ReferenceMap {
public:
    // Adding an original again replaces its copy.
    void Add(const Object& original, Object& copy) {
        _pairs->push_back(Pair{&original, &copy, static_cast<uint32_t>(_pairs->size())});
        _sorted = false;
    }
    Object* Find(const Object* original) const {
        if (!_sorted) {
            std::sort(_pairs->begin(), _pairs->end(), [](const Pair& a, const Pair& b) {
                if (a.Original != b.Original) return std::less<const Object*>()(a.Original, b.Original);
                return a.Order < b.Order;
            });
            _sorted = true;
        }
        // The last pair added for the original wins.
        const auto it = std::upper_bound(
            _pairs->begin(), _pairs->end(), original,
            [](const Object* key, const Pair& p) { return std::less<const Object*>()(key, p.Original); });
        if (it == _pairs->begin() || std::prev(it)->Original != original) return nullptr;
        return std::prev(it)->Copy;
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
    void RemapInPlace(Ref<T>& ref) const {
        ref = Remap(ref);
    }

private:
    struct Pair {
        const Object* Original;
        Object* Copy;
        uint32_t Order;
    };
    mutable ScratchVector<Pair> _pairs;
    mutable bool _sorted = true;
};

}  // namespace Engine
