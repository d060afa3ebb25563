#pragma once
// Kinds of floor tile; kept for content files, not read by any behaviour.
#include <cstdint>

enum class TileType : int32_t { Type1 = 0, Type2 = 1, Type3 = 2, Type4 = 3 };
