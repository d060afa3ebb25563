#pragma once
// UTF-8 validation for everything that goes into or comes out of a store file: JSON text must be
// UTF-8, and nlohmann refuses to write a string that is not.
#include <cstddef>
#include <string_view>

namespace Engine {

// Offset of the first byte that is not part of a well-formed UTF-8 sequence, or npos when the whole
// text is valid. Overlong forms, UTF-16 surrogates (U+D800..U+DFFF) and code points past U+10FFFF
// count as invalid, as they do for JSON.
std::size_t FindInvalidUtf8(std::string_view text);

inline bool IsValidUtf8(std::string_view text) { return FindInvalidUtf8(text) == std::string_view::npos; }

}  // namespace Engine
