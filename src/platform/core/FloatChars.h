#pragma once
// Locale-free float and double text, exact to the bit: the standard library's floating-point
// to_chars/from_chars where it has them, and our own equivalent where it does not (the browser
// build's library has only the integer forms). Both give the same characters for every value;
// tests/platform/core/FloatCharsTest.cpp compares them on many values.
#include <charconv>
#include <system_error>
#include <version>

namespace Engine::FloatChars {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool HasStandard = true;
#else
inline constexpr bool HasStandard = false;
#endif

// Shortest text that reads back as the same value: fixed or scientific, whichever is shorter
// (fixed on a tie), as std::to_chars(first, last, value).
std::to_chars_result Write(char* first, char* last, double value);
std::to_chars_result Write(char* first, char* last, float value);
// Shortest digits in one format (fixed or scientific).
std::to_chars_result Write(char* first, char* last, double value, std::chars_format format);
std::to_chars_result Write(char* first, char* last, float value, std::chars_format format);
// Correctly rounded to `precision` digits, as printf's %f, %e and %g.
std::to_chars_result Write(char* first, char* last, double value, std::chars_format format, int precision);
std::to_chars_result Write(char* first, char* last, float value, std::chars_format format, int precision);

// Reads a decimal number, "inf" or "nan" as std::from_chars(first, last, value): no leading space
// or '+', nothing of the text past the number. Out of range leaves `value` alone.
std::from_chars_result Read(const char* first, const char* last, double& value);
std::from_chars_result Read(const char* first, const char* last, float& value);

// Our own implementation, used where the standard one is missing; public so tests can compare the
// two on a build that has both.
namespace Fallback {
std::to_chars_result Shortest(char* first, char* last, double value);
std::to_chars_result Shortest(char* first, char* last, float value);
std::to_chars_result Shortest(char* first, char* last, double value, std::chars_format format);
std::to_chars_result Shortest(char* first, char* last, float value, std::chars_format format);
std::to_chars_result Rounded(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result Read(const char* first, const char* last, double& value);
std::from_chars_result Read(const char* first, const char* last, float& value);
}  // namespace Fallback

}  // namespace Engine::FloatChars
