/*
 * Turns doubles into decimal text in two stages: the value is reduced to at most 15 significant
 * digits and an exponent, then those digits are laid out as fixed-point or general text. Rounding
 * to a number of decimals works on the digits, not on the binary value. The first stage drops the
 * sign, so the outermost formatter puts it back at the end. That formatter also answers NaN and
 * infinities itself, because the digit stage needs a finite value.
 */
#include "framework/economy/NumberText.h"
#include "platform/core/FloatChars.h"

#include <charconv>
#include <cmath>

namespace Brindle::Scripts::Utilities::detail {

// 1234.5 is written as 1.23450000000000e+03 and comes back as digits 1 2 3 4 5, Count 5, Exponent
// 3. 1500 keeps only 1 5 with Exponent 3, so whoever lays out the digits must supply the dropped
// zeros.
DecimalDigits ToDecimal(double value) {
    DecimalDigits out;
    value = std::fabs(value);
    if (value == 0.0) return out;
    // "d.dddddddddddddde+XX": 15 significant digits, correctly rounded, no locale involved.
    char buf[40];
    const auto result = Engine::FloatChars::Write(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const char* p = buf;
    int count = 0;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < 15) out.Digits[count++] = static_cast<uint8_t>(*p - '0');
    }
    int exponent = 0;
    if (p < result.ptr) {
        ++p;  // 'e'
        const bool negative = *p == '-';
        // std::from_chars does not accept a leading plus, so the sign is stepped over by hand and
        // applied afterwards.
        if (*p == '-' || *p == '+') ++p;
        std::from_chars(p, result.ptr, exponent);
        if (negative) exponent = -exponent;
    }
    while (count > 0 && out.Digits[count - 1] == 0) --count;
    out.Count = count;
    out.Exponent = exponent;
    return out;
}

namespace {

// Pads on the left with zeros up to minDigits: 5 with 2 gives 05. A minus sign would count towards
// the width, so the caller passes the magnitude.
void AppendInt(int value, int minDigits, ShortText& out) {
    char buf[12];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (int pad = minDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad) out.Append('0');
    out.Append(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

}  // namespace

void AppendGeneral(const DecimalDigits& v, ShortText& out) {
    if (v.Count == 0) {
        out.Append('0');
        return;
    }
    if (v.Exponent >= 15 || v.Exponent <= -5) {
        out.Append(static_cast<char>('0' + v.Digits[0]));
        if (v.Count > 1) {
            out.Append('.');
            for (int i = 1; i < v.Count; ++i) out.Append(static_cast<char>('0' + v.Digits[i]));
        }
        out.Append('E');
        out.Append(v.Exponent < 0 ? '-' : '+');
        AppendInt(v.Exponent < 0 ? -v.Exponent : v.Exponent, 2, out);
        return;
    }
    // 0.00125 has Exponent -3: two zeros follow the point, then 1 2 5.
    if (v.Exponent < 0) {
        out.Append("0.");
        for (int i = -1; i > v.Exponent; --i) out.Append('0');
        for (int i = 0; i < v.Count; ++i) out.Append(static_cast<char>('0' + v.Digits[i]));
        return;
    }
    for (int i = 0; i <= v.Exponent; ++i) out.Append(i < v.Count ? static_cast<char>('0' + v.Digits[i]) : '0');
    if (v.Count > v.Exponent + 1) {
        out.Append('.');
        for (int i = v.Exponent + 1; i < v.Count; ++i) out.Append(static_cast<char>('0' + v.Digits[i]));
    }
}

bool AppendFixed(const DecimalDigits& value, int decimals, bool trimZeros, ShortText& out) {
    if (decimals < 0) decimals = 0;
    // Refuses before anything is appended, so the caller can write the general form into the same
    // text.
    if (value.Count > 0 && value.Exponent >= 21) return false;
    // Digits of the rounded value, most significant first, and the exponent of the first one.
    uint8_t digits[40] = {};
    int count = 0;
    int exponent = value.Exponent;
    if (value.Count > 0) {
        // 99.95 with one decimal keeps 3 digits; the 5 behind them turns 9 9 9 into 1 0 0 0 and
        // the exponent goes from 1 to 2, hence 100.0. With keep at 0 the first digit alone
        // decides: 0.06 becomes 0.1. A negative keep means the value is under a tenth of the last
        // place, so it stays zero.
        const int keep = value.Exponent + 1 + decimals;  // digits that stay before rounding
        if (keep >= 0) {
            count = keep < value.Count ? keep : value.Count;
            for (int i = 0; i < count; ++i) digits[i] = value.Digits[i];
            if (keep < value.Count && value.Digits[keep] >= 5) {
                // Half away from zero on the decimal digits; a carry out of the first digit adds one.
                int i = count - 1;
                for (; i >= 0 && digits[i] == 9; --i) digits[i] = 0;
                if (i >= 0) {
                    ++digits[i];
                } else {
                    for (int j = count; j > 0; --j) digits[j] = digits[j - 1];
                    digits[0] = 1;
                    ++count;
                    ++exponent;
                }
            }
        }
    }
    // digit at 10^p
    auto digitAt = [&](int p) -> char {
        const int index = exponent - p;
        return index >= 0 && index < count ? static_cast<char>('0' + digits[index]) : '0';
    };
    // Values below one start at the units place, which gives them their leading 0.
    const int top = count > 0 && exponent > 0 ? exponent : 0;
    for (int p = top; p >= 0; --p) out.Append(digitAt(p));
    const size_t beforePoint = out.Size();
    if (decimals > 0) {
        out.Append('.');
        for (int p = -1; p >= -decimals; --p) out.Append(digitAt(p));
        if (trimZeros) {
            // 3.00 shrinks to a bare point, which then goes too; stopping at beforePoint protects
            // the integer zeros of 100.
            size_t end = out.Size();
            while (end > beforePoint + 1 && out[end - 1] == '0') --end;
            if (end == beforePoint + 1) end = beforePoint;
            out.Truncate(end);
        }
    }
    return true;
}

std::string FormatUpToDecimals(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    ShortText text;
    const DecimalDigits digits = ToDecimal(value);
    if (!AppendFixed(digits, decimals, true, text)) {
        AppendGeneral(digits, text);
    }
    // Tests the rounded text, not the value: -0.004 at two decimals reads 0 and gets no minus.
    const bool zero = text.View().find_first_not_of("0.") == std::string_view::npos;
    return (value < 0 && !zero ? "-" : "") + text.Str();
}

}  // namespace Brindle::Scripts::Utilities::detail
