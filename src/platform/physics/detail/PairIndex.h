#pragma once
// Touching pair -> its place in the pair list: an open-addressing table (linear probing, deletion
// by shifting back), so pairs beginning and ending every step allocate nothing; it grows only
// when more than half full.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/detail/Prefetch.h"

namespace Engine::detail {

template <class Key, class Hash>
class PairIndex {
public:
    PairIndex() { _slots.resize(1024); }

    size_t Size() const { return _size; }

    uint32_t* Find(const Key& key) {
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& s = _slots[i];
            if (!s.Used) return nullptr;
            if (s.K == key) return &s.Value;
        }
    }

    // The value of `key`, made with `value` when absent; true when it was made. The pointer holds
    // until the next insertion.
    std::pair<uint32_t*, bool> TryEmplace(const Key& key, uint32_t value) {
        if ((_size + 1) * 2 > _slots.size()) Grow();
        for (size_t i = Home(key);; i = (i + 1) & Mask()) {
            Slot& s = _slots[i];
            if (!s.Used) {
                s = {key, value, true};
                ++_size;
                return {&s.Value, true};
            }
            if (s.K == key) return {&s.Value, false};
        }
    }

    void Set(const Key& key, uint32_t value) { *TryEmplace(key, value).first = value; }

    // Fetches the slot where a lookup of `key` begins (a hint; reads nothing).
    void Prefetch(const Key& key) const { detail::Prefetch(&_slots[Home(key)]); }

    void Erase(const Key& key) {
        size_t i = Home(key);
        for (;; i = (i + 1) & Mask()) {
            if (!_slots[i].Used) return;
            if (_slots[i].K == key) break;
        }
        // Shift later members of the probe run back into the hole, so every lookup still finds them.
        size_t hole = i;
        for (size_t j = (i + 1) & Mask(); _slots[j].Used; j = (j + 1) & Mask()) {
            const size_t home = Home(_slots[j].K);
            const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (between) continue;
            _slots[hole] = _slots[j];
            hole = j;
        }
        _slots[hole].Used = false;
        --_size;
    }

private:
    struct Slot {
        Key K{};
        uint32_t Value = 0;
        bool Used = false;
    };

    size_t Mask() const { return _slots.size() - 1; }
    size_t Home(const Key& key) const { return Hash{}(key)&Mask(); }

    void Grow() {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(old.size() * 2, Slot{});
        _size = 0;
        for (const Slot& s : old) {
            if (s.Used) TryEmplace(s.K, s.Value);
        }
    }

    std::vector<Slot> _slots;  // a power of two in size
    size_t _size = 0;
};

}  // namespace Engine::detail
