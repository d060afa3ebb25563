#pragma once
// The one formatter of money texts: at most three significant digits plus a scale word from a fixed
// table of 103 scales (1.5K, 12.3M, 456AA ... 179OMG). Digits past the one decimal are dropped,
// never carried (9,999 gives 9.9K); below a thousand the amount is rounded to one decimal, half
// away from zero, and a ".0" is left out (99.95 gives 100). Negative amounts format their magnitude
// behind a "-". The texts never depend on the machine's locale: "." is the decimal point.
#include <map>
#include <string>
#include <string_view>

namespace Brindle::Scripts::Utilities {

// An amount split into its number text and scale word.
struct MoneyDetail {
    MoneyDetail() = default;
    MoneyDetail(double number, std::string formattednumber, std::string scale)
        : Number(number), FormattedNumber(std::move(formattednumber)), Scale(std::move(scale)) {}

    double Number = 0;            // the amount passed in
    std::string FormattedNumber;  // "1.5", "-12.3", "456"
    std::string Scale;            // "K", "AA", "OMG"; empty below one thousand
};

}  // namespace Brindle::Scripts::Utilities

class MoneyFormat {
public:
    MoneyFormat() = delete;

    // Key 3k is the name of scale k, k = 0..102: "hundred", "K", "M", "B", "T", "AA".."ZZ",
    // "AAA".."ZZZ", "AAAA".."ZZZZ", "AAAAA".."SSSSS", "OMG". Key 0 is never used by the formatter.
    static const std::map<int, std::string>& Scales();

    static Brindle::Scripts::Utilities::MoneyDetail GetNumberDetails(double money);
    // Parses a number text ("." as the decimal point, "," group separators ignored, surrounding
    // spaces allowed). Text that is no number is logged and formats as 0.
    static Brindle::Scripts::Utilities::MoneyDetail GetNumberDetails(std::string_view money);
    static Brindle::Scripts::Utilities::MoneyDetail GetMoney(double unformatted) {
        return GetNumberDetails(unformatted);
    }

    // Number and scale, "1.5K": the form every money text uses.
    static std::string DefaultWithoutIcon(double unformatted);
    // The same behind the currency icon, "<sprite=0>1.5K".
    static std::string Default(double unformatted);

    // Digit count of a number's general text: the exponent + 1 for the scientific form with "+",
    // 1 for a negative exponent ("5E-17"), else the characters before the ".", else the length.
    static int DigitCount(std::string_view sNum);

private:
    static constexpr int lowestScale = 3;
};
