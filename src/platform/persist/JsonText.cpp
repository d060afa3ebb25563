/*
 * Appends JSON values to a string the caller owns, without clearing it, so a document can grow in
 * one buffer. Strings are copied in runs between escapes, and numbers are printed into small stack
 * buffers first. Doubles come out with a decimal point or an exponent, so a reader can tell them
 * from integers.
 */
#include "platform/persist/JsonText.h"
#include "platform/core/FloatChars.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace Engine::JsonText {

// Bytes from 0x80 up pass through unchanged, so the text must already be UTF-8 for the output to
// be valid JSON.
void AppendString(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t plain = 0;  // start of the run of bytes that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Flushes the run before this byte; it is empty when two escapes follow each other.
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        out.push_back('\\');
        switch (c) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '\b': out.push_back('b'); break;
            case '\f': out.push_back('f'); break;
            case '\n': out.push_back('n'); break;
            case '\r': out.push_back('r'); break;
            case '\t': out.push_back('t'); break;
            default: {
                constexpr char hex[] = "0123456789abcdef";
                const char code[] = {'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                out.append(code, sizeof code);
                break;
            }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out.push_back('"');
}

void AppendInt(std::string& out, int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
    char text[24];
    const auto printed = std::to_chars(text, text + sizeof text, value);
    out.append(text, printed.ptr);
}

void AppendDouble(std::string& out, double value) {
    // signbit also catches -0.0, which value < 0 would miss, so it is written as "-0.0" and keeps
    // its sign.
    if (std::signbit(value)) {
        out.push_back('-');
        value = -value;
    }
    if (value == 0.0) {
        out.append("0.0");
        return;
    }
    // Shortest round-trip digits in scientific form: "d[.ddd]e[+-]x".
    char sci[32];
    const auto printed = FloatChars::Write(sci, sci + sizeof sci, value, std::chars_format::scientific);
    if (printed.ec != std::errc()) {  // cannot happen for a finite double; keep the text valid JSON
        out.append("0.0");
        return;
    }
    // A double needs at most 17 significant digits to round-trip, so 20 is enough.
    char digits[20];
    int count = 0;
    const char* p = sci;
    for (; p < printed.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is skipped by hand.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), printed.ptr, exponent);

    // The value is 0.d1d2...dk * 10^point. Plain notation for points in (-4, 15], as nlohmann does.
    const int point = exponent + 1;
    constexpr int minPoint = -4;
    constexpr int maxPoint = 15;
    // Whole numbers: 1500 has digits "15" and point 4, so two zeros and ".0" follow, giving
    // "1500.0".
    if (count <= point && point <= maxPoint) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(point - count), '0');
        out.append(".0");
    } else if (0 < point && point <= maxPoint) {
        // The point falls inside the digits: 12.5 has "125" and point 2.
        out.append(digits, static_cast<std::size_t>(point));
        out.push_back('.');
        out.append(digits + point, static_cast<std::size_t>(count - point));
    } else if (minPoint < point && point <= 0) {
        // Small fractions: 0.00125 has "125" and point -2, so two zeros go in front.
        out.append("0.");
        out.append(static_cast<std::size_t>(-point), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else {
        // Everything else gets an exponent: 1e15 has point 16 and becomes "1e+15", and 0.00001 has
        // point -4 and becomes "1e-05".
        out.push_back(digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out.push_back('e');
        int e = point - 1;
        out.push_back(e < 0 ? '-' : '+');
        if (e < 0) e = -e;
        if (e < 10) out.push_back('0');  // at least two exponent digits, as printf("%g") has
        AppendInt(out, e);
    }
}

}  // namespace Engine::JsonText
