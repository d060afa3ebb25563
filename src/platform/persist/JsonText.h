#pragma once
// Appends JSON values to a caller-owned text buffer, laid out exactly as nlohmann's dump() lays
// them out, so that the stores can format their file into one reused buffer without building a
// document (and without allocating once the buffer has grown to the file's size).
//
// Strings: '"' and '\\' escaped, \b \f \n \r \t by name, other bytes below 0x20 as "\u00xx";
// everything else (0x7F, UTF-8 sequences) as is. The caller passes valid UTF-8.
// Doubles: the shortest digits that read back to the same bits, placed as nlohmann places them:
// "12.5", "5000000000.0", "0.0001", "1e-05", "1.5e+300", "-0.0". Not for NaN or infinity.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::JsonText {

void AppendString(std::string& out, std::string_view text);
void AppendInt(std::string& out, int64_t value);
void AppendDouble(std::string& out, double value);
inline void AppendBool(std::string& out, bool value) { out.append(value ? "true" : "false"); }

}  // namespace Engine::JsonText
