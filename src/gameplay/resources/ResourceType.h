#pragma once
#include <cstdint>

// The five resource kinds. Per-kind lists are indexed by kind (Type0 -> 0 ... Type4 -> 4) and
// any other value maps to 0.
enum class ResourceType : int32_t { Type0 = 0, Type1 = 1, Type2 = 2, Type3 = 3, Type4 = 4 };

inline constexpr int ResourceTypeCount = 5;

// Position of a kind in every per-kind list: its value for Type0..Type4, 0 for anything else.
constexpr int ResourceIndexOf(ResourceType type) {
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < ResourceTypeCount ? v : 0;
}
