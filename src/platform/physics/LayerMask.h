#pragma once
// A set of the 32 object layers, one bit per layer (bit n = layer n).
#include <cstdint>

namespace Engine {

inline constexpr int LayerCount = 32;

struct LayerMask {
    uint32_t Value = 0;  // = 0: no layer (the default of a serialised mask)

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : Value(bits) {}

    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    // The mask of one layer; taken mod 32 like Contains.
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << Bit(layer)); }

    // True when bit (layer mod 32) is set.
    constexpr bool Contains(int layer) const { return ((Value >> Bit(layer)) & 1u) != 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(Value | o.Value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(Value & o.Value); }
    constexpr LayerMask operator~() const { return LayerMask(~Value); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr uint32_t Bit(int layer) { return static_cast<uint32_t>(((layer % 32) + 32) % 32); }
};

}  // namespace Engine
