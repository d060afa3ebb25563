#include "framework/app/SO_Utility.h"

#include <cstdint>
#include <stdexcept>

namespace {

// Upper case of one code point for the scripts asset names are written in; others unchanged.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;  // Latin-1 letters
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A: pairs of upper (even) and lower (odd), shifted by one in two ranges.
        const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (shifted ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;  // Greek
    if (c >= 0x430 && c <= 0x44F) return c - 32;                // Cyrillic
    if (c >= 0x450 && c <= 0x45F) return c - 80;
    return c;
}

// Decodes the first UTF-8 sequence; length 0 when it is not valid UTF-8.
char32_t DecodeFirst(const std::string& s, size_t& length) {
    const auto b0 = static_cast<uint8_t>(s[0]);
    length = 0;
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    const size_t n = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    char32_t c = b0 & (0xFF >> (n + 1));
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    length = n;
    return c;
}

std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::string SO_Utility::FirstCharToUpper(const char* input) {
    if (!input) throw std::invalid_argument("input");
    return FirstCharToUpper(std::string(input));
}

std::string SO_Utility::FirstCharToUpper(const std::string& input) {
    if (input.empty()) throw std::invalid_argument("input cannot be empty");
    size_t length = 0;
    const char32_t first = DecodeFirst(input, length);
    if (length == 0) return input;  // not UTF-8 at the start: left as it is
    return Encode(UpperOf(first)) + input.substr(length);
}
