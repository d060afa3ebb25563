#include "platform/core/FloatChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/BitCast.h"

namespace Engine::FloatChars {

namespace Fallback {

namespace {

// Significant digits and the decimal exponent of the first: Digits[0].Digits[1..] x 10^Exponent.
struct Decimal {
    char Digits[24] = {};
    int Count = 0;
    int Exponent = 0;
};

template <class T>
T ParseAs(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <class T>
bool SameBits(T a, T b) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return Engine::BitCast<uint32_t>(a) == Engine::BitCast<uint32_t>(b);
    } else {
        return Engine::BitCast<uint64_t>(a) == Engine::BitCast<uint64_t>(b);
    }
}

// "d.ddde+x" for `count` digits of `mantissa` (an integer of exactly `count` digits).
void PrintScientific(char* out, std::size_t size, uint64_t mantissa, int count, int exponent) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(mantissa));
    if (count == 1) {
        std::snprintf(out, size, "%ce%d", digits[0], exponent);
    } else {
        std::snprintf(out, size, "%c.%se%d", digits[0], digits + 1, exponent);
    }
}

// The fewest significant digits that read back as `value` (positive, finite, non-zero); of those,
// the nearest to it. printf's correctly rounded %.*e gives the nearest string of each length;
// when it misses the value's rounding interval, the interval may still hold its neighbour on the
// other side (the interval is lopsided at powers of two).
template <class T>
Decimal ShortestDigits(T value) {
    constexpr int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    const auto v = static_cast<double>(value);
    char text[48];
    for (int count = 1; count <= maxDigits; ++count) {
        std::snprintf(text, sizeof text, "%.*e", count - 1, v);
        uint64_t mantissa = 0;
        const char* p = text;
        for (; *p != 'e'; ++p) {
            if (*p != '.') mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        }
        int exponent = std::atoi(p + 1);
        const T nearest = ParseAs<T>(text);
        bool found = SameBits(nearest, value);
        if (!found && count < maxDigits) {
            uint64_t low = 1;
            for (int i = 1; i < count; ++i) low *= 10;
            const uint64_t high = low * 10;
            uint64_t other = nearest > value ? mantissa - 1 : mantissa + 1;
            int otherExponent = exponent;
            if (other == high) {
                other = low;
                ++otherExponent;
            } else if (other < low) {
                other = high - 1;
                --otherExponent;
            }
            char otherText[48];
            PrintScientific(otherText, sizeof otherText, other, count, otherExponent);
            if (SameBits(ParseAs<T>(otherText), value)) {
                mantissa = other;
                exponent = otherExponent;
                found = true;
            }
        }
        if (found || count == maxDigits) {
            Decimal out;
            char digits[24];
            std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(mantissa));
            out.Count = static_cast<int>(std::strlen(digits));
            while (out.Count > 1 && digits[out.Count - 1] == '0') --out.Count;
            std::memcpy(out.Digits, digits, static_cast<std::size_t>(out.Count));
            out.Exponent = exponent;
            return out;
        }
    }
    return {};
}

// Writes `text` of `size` characters if it fits.
std::to_chars_result Put(char* first, char* last, const char* text, std::size_t size) {
    if (static_cast<std::size_t>(last - first) < size) return {last, std::errc::value_too_large};
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

// printf's form: "d[.ddd]e[+-]xx", at least two exponent digits.
std::size_t FormatScientific(const Decimal& d, bool negative, char* out) {
    std::size_t n = 0;
    if (negative) out[n++] = '-';
    out[n++] = d.Digits[0];
    if (d.Count > 1) {
        out[n++] = '.';
        for (int i = 1; i < d.Count; ++i) out[n++] = d.Digits[i];
    }
    n += static_cast<std::size_t>(
        std::snprintf(out + n, 16, "e%c%02d", d.Exponent < 0 ? '-' : '+', std::abs(d.Exponent)));
    return n;
}

// Plain decimal: the digits with the point among them, or "0.000ddd". Where the point falls past
// the digits, the value is an integer (every integer below where ulps exceed one is representable,
// so no other integer could read back as it) and its exact digits are as short as the padded
// ones and nearer: they are the standard's choice. `out` holds 400 characters.
std::size_t FormatFixed(const Decimal& d, double value, char* out) {
    if (d.Exponent >= d.Count - 1) return static_cast<std::size_t>(std::snprintf(out, 400, "%.0f", value));
    std::size_t n = 0;
    if (std::signbit(value)) out[n++] = '-';
    if (d.Exponent < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = 0; i < -d.Exponent - 1; ++i) out[n++] = '0';
        for (int i = 0; i < d.Count; ++i) out[n++] = d.Digits[i];
        return n;
    }
    for (int i = 0; i < d.Count; ++i) {
        if (i == d.Exponent + 1) out[n++] = '.';
        out[n++] = d.Digits[i];
    }
    return n;
}

// "inf", "-inf", "nan", "-nan"; false for a finite value.
bool WriteSpecial(char*& first, char* last, double value, std::to_chars_result& result) {
    if (std::isfinite(value)) return false;
    const char* text =
        std::isinf(value) ? (std::signbit(value) ? "-inf" : "inf") : (std::signbit(value) ? "-nan" : "nan");
    result = Put(first, last, text, std::strlen(text));
    return true;
}

enum class Form { Shorter, Fixed, Scientific };

template <class T>
std::to_chars_result WriteShortest(char* first, char* last, T value, Form form) {
    std::to_chars_result result{};
    if (WriteSpecial(first, last, static_cast<double>(value), result)) return result;
    const bool negative = std::signbit(value);
    Decimal d;
    if (value == 0) {
        d.Digits[0] = '0';
        d.Count = 1;
    } else {
        d = ShortestDigits(negative ? -value : value);
    }
    char fixed[400];
    char scientific[40];
    std::size_t fixedSize = 0;
    std::size_t scientificSize = 0;
    if (form != Form::Scientific) fixedSize = FormatFixed(d, static_cast<double>(value), fixed);
    if (form != Form::Fixed) scientificSize = FormatScientific(d, negative, scientific);
    if (form == Form::Fixed || (form == Form::Shorter && fixedSize <= scientificSize)) {
        return Put(first, last, fixed, fixedSize);
    }
    return Put(first, last, scientific, scientificSize);
}

Form FormOf(std::chars_format format) {
    return format == std::chars_format::fixed        ? Form::Fixed
           : format == std::chars_format::scientific ? Form::Scientific
                                                     : Form::Shorter;
}

// The end of the longest prefix that from_chars reads as a number (general format), or `first`.
const char* NumberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    auto startsWith = [&](const char* word) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(last - p) < n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if ((p[i] | 0x20) != word[i]) return false;
        }
        return true;
    };
    if (startsWith("infinity")) return p + 8;
    if (startsWith("inf")) return p + 3;
    if (startsWith("nan")) {
        p += 3;
        // "nan(chars)": letters, digits and '_' between the brackets; otherwise just "nan".
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q < last && *q == ')') return q + 1;
        }
        return p;
    }
    const char* digitsStart = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    bool any = p > digitsStart;
    if (p < last && *p == '.') {
        const char* fraction = ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
        any = any || p > fraction;
    }
    if (!any) return first;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* exponentDigits = q;
        while (q < last && *q >= '0' && *q <= '9') ++q;
        if (q > exponentDigits) p = q;
    }
    return p;
}

template <class T>
std::from_chars_result ReadAs(const char* first, const char* last, T& value) {
    const char* end = NumberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    // strtod reads hexadecimal and skips spaces: give it only the text checked above.
    const auto size = static_cast<std::size_t>(end - first);
    char small[64];
    char* text = small;
    char* heap = nullptr;
    if (size >= sizeof small) text = heap = static_cast<char*>(std::malloc(size + 1));
    if (!text) return {first, std::errc::not_enough_memory};
    std::memcpy(text, first, size);
    text[size] = '\0';
    errno = 0;
    const T parsed = ParseAs<T>(text);
    const bool range = errno == ERANGE;
    std::free(heap);
    // Out of range: overflow to infinity, or a non-zero number that comes out as zero. A tiny
    // number that still has a subnormal value is read as that value.
    if (range && (std::isinf(parsed) || parsed == 0)) return {end, std::errc::result_out_of_range};
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result Shortest(char* first, char* last, double value) {
    return WriteShortest(first, last, value, Form::Shorter);
}
std::to_chars_result Shortest(char* first, char* last, float value) {
    return WriteShortest(first, last, value, Form::Shorter);
}
std::to_chars_result Shortest(char* first, char* last, double value, std::chars_format format) {
    return WriteShortest(first, last, value, FormOf(format));
}
std::to_chars_result Shortest(char* first, char* last, float value, std::chars_format format) {
    return WriteShortest(first, last, value, FormOf(format));
}

std::to_chars_result Rounded(char* first, char* last, double value, std::chars_format format, int precision) {
    std::to_chars_result result{};
    if (WriteSpecial(first, last, value, result)) return result;
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                          : format == std::chars_format::scientific ? "%.*e"
                                                                    : "%.*g";
    const int size = std::snprintf(nullptr, 0, pattern, precision, value);
    if (size < 0) return {last, std::errc::value_too_large};
    if (last - first < size) return {last, std::errc::value_too_large};
    // snprintf writes a terminating zero: print into a buffer one longer, then copy.
    char small[128];
    char* text = small;
    char* heap = nullptr;
    if (static_cast<std::size_t>(size) >= sizeof small)
        text = heap = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
    if (!text) return {last, std::errc::value_too_large};
    std::snprintf(text, static_cast<std::size_t>(size) + 1, pattern, precision, value);
    result = Put(first, last, text, static_cast<std::size_t>(size));
    std::free(heap);
    return result;
}

std::from_chars_result Read(const char* first, const char* last, double& value) { return ReadAs(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, float& value) { return ReadAs(first, last, value); }

}  // namespace Fallback

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result Write(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result Write(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result Write(char* first, char* last, double value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
std::to_chars_result Write(char* first, char* last, float value, std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
std::to_chars_result Write(char* first, char* last, double value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
std::to_chars_result Write(char* first, char* last, float value, std::chars_format format, int precision) {
    return std::to_chars(first, last, value, format, precision);
}
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result Read(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

std::to_chars_result Write(char* first, char* last, double value) { return Fallback::Shortest(first, last, value); }
std::to_chars_result Write(char* first, char* last, float value) { return Fallback::Shortest(first, last, value); }
std::to_chars_result Write(char* first, char* last, double value, std::chars_format format) {
    return Fallback::Shortest(first, last, value, format);
}
std::to_chars_result Write(char* first, char* last, float value, std::chars_format format) {
    return Fallback::Shortest(first, last, value, format);
}
std::to_chars_result Write(char* first, char* last, double value, std::chars_format format, int precision) {
    return Fallback::Rounded(first, last, value, format, precision);
}
std::to_chars_result Write(char* first, char* last, float value, std::chars_format format, int precision) {
    return Fallback::Rounded(first, last, static_cast<double>(value), format, precision);
}
std::from_chars_result Read(const char* first, const char* last, double& value) {
    return Fallback::Read(first, last, value);
}
std::from_chars_result Read(const char* first, const char* last, float& value) {
    return Fallback::Read(first, last, value);
}

#endif

}  // namespace Engine::FloatChars
