#pragma once
// Locale-free number texts without heap allocation, shared by the money formatter and the upgrade
// widgets. Every text is built from the value's 15 significant decimal digits (correctly rounded),
// which is what keeps 99.95 and 999.96 rounding "the way they read" (to 100 and 1000) although
// their binary values lie just below the midpoint.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brindle::Scripts::Utilities::detail {

// A short text in a fixed buffer (numbers here never need more than ~330 characters: a fixed
// text of 1e308 written out in full is refused by the callers, which use the scientific form).
class ShortText {
public:
    static constexpr size_t Capacity = 48;
    void Append(char c) {
        if (_size < Capacity) _data[_size++] = c;
    }
    void Append(std::string_view s) {
        for (char c : s) Append(c);
    }
    void Clear() { _size = 0; }
    void Truncate(size_t size) {
        if (size < _size) _size = size;
    }
    std::string_view View() const { return {_data, _size}; }
    std::string Str() const { return std::string(View()); }
    size_t Size() const { return _size; }
    char operator[](size_t i) const { return _data[i]; }

private:
    char _data[Capacity] = {};
    size_t _size = 0;
};

// A non-negative finite value as up to 15 significant digits: 0.d0 d1 ... x 10^(Exponent + 1),
// that is d0 sits at 10^Exponent. Count is the number of digits kept (trailing zeros dropped);
// zero has Count 0.
struct DecimalDigits {
    uint8_t Digits[16] = {};
    int Count = 0;
    int Exponent = 0;
};

// |value| to 15 significant digits. `value` must be finite.
DecimalDigits ToDecimal(double value);

// The general text of a non-negative finite value: at most 15 significant digits, "." as the
// decimal point, no group separators or trailing zeros; the scientific form (mantissa, "E", sign,
// at least two exponent digits: 1.5E+15, 1E-05) when the exponent is 15 or more or -5 or less.
void AppendGeneral(const DecimalDigits& value, ShortText& out);

// A fixed-point text of a non-negative value with `decimals` digits after the point, the last kept
// digit rounded half away from zero on the 15-digit value. With `trimZeros` trailing zeros after
// the point (and a bare point) are dropped, as a "0.##" pattern does; otherwise exactly `decimals`
// digits are written ("##0.0"). At least one integer digit is always written. Values of 1e21 and
// more are refused (false): their fixed text would not fit.
bool AppendFixed(const DecimalDigits& value, int decimals, bool trimZeros, ShortText& out);

// `value` with up to `decimals` decimals (trailing zeros dropped) and a leading "-" for negative
// values that do not round to zero; non-finite values give "NaN", "Infinity" or "-Infinity".
std::string FormatUpToDecimals(double value, int decimals);

}  // namespace Brindle::Scripts::Utilities::detail
