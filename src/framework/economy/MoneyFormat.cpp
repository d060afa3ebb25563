/*
 * Turns an amount into a short text of sign, number and scale word. The public functions all end
 * in Compose, which handles NaN, infinity and the sign, and leaves the digits to FormatMagnitude.
 * That function works on the characters of the number's general text rather than dividing, which
 * is why digits are cut off and not rounded from one thousand up. The scale names are built once,
 * on first use, and shared by all calls.
 */
#include "framework/economy/MoneyFormat.h"

#include <array>
#include <charconv>
#include <cmath>

#include "framework/economy/NumberText.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace {

using Brindle::Scripts::Utilities::MoneyDetail;
using namespace Brindle::Scripts::Utilities::detail;

// 5 short names, 3 * 26 = 78 for two to four letters, 19 for AAAAA to SSSSS, and OMG: 103 in all.
// The loops below must fill exactly this many.
constexpr int ScaleCount = 103;

// Scale names by k (key 3k).
const std::array<std::string, ScaleCount>& ScaleNames() {
    static const std::array<std::string, ScaleCount> names = [] {
        std::array<std::string, ScaleCount> n;
        n[0] = "hundred";
        n[1] = "K";
        n[2] = "M";
        n[3] = "B";
        n[4] = "T";
        int k = 5;
        for (size_t repeat = 2; repeat <= 4; ++repeat) {
            for (char c = 'A'; c <= 'Z'; ++c) n[static_cast<size_t>(k++)] = std::string(repeat, c);
        }
        for (char c = 'A'; c <= 'S'; ++c) n[static_cast<size_t>(k++)] = std::string(5, c);
        // k has reached 102 here, the last index.
        n[static_cast<size_t>(k)] = "OMG";
        return n;
    }();
    return names;
}

// Scale is a view into the static name table, which outlives every Parts, so no copy is needed.
struct Parts {
    ShortText Number;
    std::string_view Scale;
};

// The formatter's steps on the magnitude of a finite amount.
void FormatMagnitude(double magnitude, Parts& out) {
    const DecimalDigits digits = ToDecimal(magnitude);
    ShortText s;
    AppendGeneral(digits, s);
    const std::string_view text = s.View();
    // For amounts of one or more this is the power of ten: 12345 has 5 digits, so a = 4. Then a /
    // 3 picks the scale and a % 3 + 1 is how many digits stand before the point.
    const int a = MoneyFormat::DigitCount(text) - 1;

    // Amounts below one land here too, as DigitCount gives them 1.
    if (a < 3) {
        // "##0.0", then "##0" when its decimal is 0.
        AppendFixed(digits, 1, false, out.Number);
        const std::string_view f = out.Number.View();
        const size_t point = f.find('.');
        // 12.04 first becomes 12.0, and is then written again without decimals as 12.
        if (point != std::string_view::npos && point + 1 < f.size() && f[point + 1] == '0') {
            out.Number.Clear();
            AppendFixed(digits, 0, false, out.Number);
        }
        out.Scale = {};
        return;
    }

    // The largest double has a = 308, and 308 / 3 = 102 is the last name; the limit keeps the
    // index inside the table.
    out.Scale = ScaleNames()[static_cast<size_t>(a / 3 < ScaleCount ? a / 3 : ScaleCount - 1)];
    const size_t r = static_cast<size_t>(a % 3);
    const size_t e = text.find('E');
    if (e != std::string_view::npos && e >= 1) {
        // Scientific: pad the mantissa with zeros, drop its point, keep r + 1 digits and one decimal.
        ShortText d;
        size_t mantissaLength = 0;
        for (size_t i = 0; i < e; ++i) {
            ++mantissaLength;
            if (text[i] != '.') d.Append(text[i]);
        }
        // mantissaLength counts the point as well, so padding to r + 4 leaves at least r + 3
        // digits, enough for the read of dv[r + 1]. The text 1.5E+16 has r = 1 and becomes 1500,
        // which gives 15 and, its next digit being 0, no decimal: 15AA.
        for (; mantissaLength < r + 4; ++mantissaLength) d.Append('0');
        const std::string_view dv = d.View();
        out.Number.Append(dv.substr(0, r + 1));
        if (dv[r + 1] != '0') {
            out.Number.Append('.');
            out.Number.Append(dv[r + 1]);
        }
        return;
    }
    out.Number.Append(text.substr(0, r + 1));
    if (r != 0) {
        // 12345 has r = 1: the digits 12, then 3 as the decimal, so 12.3K; 10000 gives 10K. With a
        // at least 3, text[r + 1] is still a digit before any point.
        if (text[r + 1] != '0') {
            out.Number.Append('.');
            out.Number.Append(text[r + 1]);
        }
    } else {
        out.Number.Append('.');  // the decimal always shows with one leading digit: 1.0K
        out.Number.Append(text[1]);
    }
}

// Writes `prefix`, the signed number and the scale into `out`; optionally the parts on their own.
void Compose(double money, std::string_view prefix, std::string& out, std::string* scaleOut, std::string* numberOut) {
    Parts parts;
    if (std::isnan(money)) {
        parts.Number.Append("NaN");
    } else if (std::isinf(money)) {
        parts.Number.Append(money > 0 ? "Infinity" : "-Infinity");
    } else {
        FormatMagnitude(std::fabs(money), parts);
        // A small negative amount such as -0.04 has already become 0 and gets no sign, so "-0" is
        // not shown.
        if (money < 0 && parts.Number.View() != "0") {
            ShortText signedNumber;
            signedNumber.Append('-');
            signedNumber.Append(parts.Number.View());
            parts.Number = signedNumber;
        }
    }
    if (numberOut) numberOut->assign(parts.Number.View());
    if (scaleOut) scaleOut->assign(parts.Scale);
    out.reserve(prefix.size() + parts.Number.Size() + parts.Scale.size());
    out.append(prefix);
    out.append(parts.Number.View());
    out.append(parts.Scale);
}

}  // namespace

// The keys are powers of ten: 3 is K and 306 is OMG.
const std::map<int, std::string>& MoneyFormat::Scales() {
    static const std::map<int, std::string> scales = [] {
        std::map<int, std::string> m;
        for (int k = 0; k < ScaleCount; ++k) m.emplace(3 * k, ScaleNames()[static_cast<size_t>(k)]);
        return m;
    }();
    return scales;
}

MoneyDetail MoneyFormat::GetNumberDetails(double money) {
    MoneyDetail detail;
    detail.Number = money;
    std::string unused;
    // Compose always writes the joined text, so it needs a target even though only the two parts
    // are wanted.
    Compose(money, {}, unused, &detail.Scale, &detail.FormattedNumber);
    return detail;
}

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view money) {
    std::string cleaned;
    cleaned.reserve(money.size());
    for (char c : money) {
        if (c != ',' && c != ' ' && c != '\t') cleaned.push_back(c);
    }
    std::string_view digits = cleaned;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto result = Engine::FloatChars::Read(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be used up: a number followed by other characters, such as 12abc, is
    // refused rather than read as 12.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        Engine::Log::Warning("MoneyFormat: \"" + std::string(money) + "\" is not a number; shown as 0");
        value = 0;
    }
    return GetNumberDetails(value);
}

std::string MoneyFormat::DefaultWithoutIcon(double unformatted) {
    std::string out;
    Compose(unformatted, {}, out, nullptr, nullptr);
    return out;
}

std::string MoneyFormat::Default(double unformatted) {
    std::string out;
    // The icon goes ahead of the sign: -1500 gives <sprite=0>-1.5K.
    Compose(unformatted, "<sprite=0>", out, nullptr, nullptr);
    return out;
}

int MoneyFormat::DigitCount(std::string_view sNum) {
    const size_t plus = sNum.find('+');
    // Tested before the point, because 1.5E+16 contains both and would otherwise count as one
    // digit instead of 17. A plus at the very start is no exponent.
    if (plus != std::string_view::npos && plus > 0) {
        int exponent = 0;
        std::from_chars(sNum.data() + plus + 1, sNum.data() + sNum.size(), exponent);
        return exponent + 1;
    }
    const size_t minusExponent = sNum.find("E-");
    // Without this, 5E-17 has no point and would count as its length, 5, and so be given a scale.
    if (minusExponent != std::string_view::npos && minusExponent > 0) return 1;
    const size_t point = sNum.find('.');
    if (point != std::string_view::npos && point > 0) return static_cast<int>(point);
    return static_cast<int>(sNum.size());
}
