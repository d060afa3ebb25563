#pragma once
// A font file checked before the UI library sees it: the library's TrueType reader trusts its
// input (a file that is not a font stops the program inside it, and offsets past the end are read
// as they come), so the file's table directory, the tables the reader needs and the glyph offsets
// are checked here first, within the file's size.
#include <string>

namespace Arcade {

// Largest font file read.
inline constexpr size_t MaxFontBytes = 32u * 1024u * 1024u;

// Reads the font file at `path` into `bytes` and checks it; false with a reason ("is not a font
// file (it starts with a PNG signature)") that follows the file's name.
bool ReadFontFile(const std::string& path, std::string& bytes, std::string& reason);

// The same check on bytes already read.
bool CheckFontBytes(const std::string& bytes, std::string& reason);

}  // namespace Arcade
