// The money formatter, its scale table and the duration formatter.
#include "framework/economy/MoneyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/economy/NumberText.h"
#include "framework/economy/TimeFormat.h"
#include "platform/core/Log.h"

namespace {

using Brindle::Scripts::TimeSystem::TimeFormat;

// Checks the conversion of amounts and durations to text, mostly through tables of input and
// expected string. A money amount is split into a short number and a scale name, and the tests
// read these either joined, through DefaultWithoutIcon and Default, or apart, through the detail
// functions. The scale table is checked by its keys and then by formatting a power of ten for each
// key above 0. The up-to-decimals helper and the duration formatter have their own tests and share
// no state with the money cases.
struct MoneyCase {
    double Amount;
    const char* Text;
};

TEST(MoneyFormat, TableOfAmounts) {
    // From a thousand up, surplus decimals are cut: 12399 is 12.399 thousand and reads 12.3K.
    // Below a thousand they are rounded, so 999.96 becomes "1000" and still gets no scale. From
    // 1000 to just under 1E+15 a zero decimal stays after a one-digit group (1000 is "1.0K") and
    // goes after a longer one (10000000 is "10M"); from 1E+15 it is dropped for one digit too.
    const MoneyCase cases[] = {
        // The published table.
        {0, "0"},
        {12.04, "12"},
        {12.5, "12.5"},
        {99.95, "100"},
        {1000, "1.0K"},
        {1500, "1.5K"},
        {9999, "9.9K"},
        {12345, "12.3K"},
        {100000, "100K"},
        {123456, "123.4K"},
        {1000000, "1.0M"},
        {10000000, "10M"},
        {1E+15, "1AA"},
        {1.5E+15, "1.5AA"},
        {1.23E+16, "12.3AA"},
        {4.56E+17, "456AA"},
        {1E+300, "1RRRRR"},
        {1.79E+308, "179OMG"},
        // Dropped, not carried; midpoints below a thousand go away from zero on the decimal value.
        {12399, "12.3K"},
        {999.96, "1000"},
        {999.94, "999.9"},
        {0.05, "0.1"},
        {0.04, "0"},
        {5000000, "5.0M"},
        {999999999999999.9, "1AA"},  // 15 digits round it up to 1E+15
        {123456789012345, "123.4T"},
        {std::numeric_limits<double>::max(), "179.7OMG"},  // 1.79769313486232E+308
        // The scientific branch with each leading-group length.
        {2E+18, "2BB"},
        {2.5E+19, "25BB"},
        {3.45E+20, "345BB"},
        // Negative amounts: the magnitude behind a "-".
        {-1500, "-1.5K"},
        {-999, "-999"},
        {-12.5, "-12.5"},
        {-0.04, "0"},
        {-0.0, "0"},
        {-1.5E+15, "-1.5AA"},
        // A negative exponent is a small amount, not a big one.
        {5E-17, "0"},
        {0.00001, "0"},
        {0.0001, "0"},
        {-5E-17, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(c.Amount), c.Text) << c.Amount;
}

TEST(MoneyFormat, DetailsSplitNumberAndScale) {
    // Number keeps the full amount, while FormattedNumber holds the shortened digits that belong
    // with Scale. Below a thousand the scale is an empty string and not the table's name for key
    // 0.
    const auto detail = MoneyFormat::GetNumberDetails(123456.0);
    EXPECT_EQ(detail.Number, 123456.0);
    EXPECT_EQ(detail.FormattedNumber, "123.4");
    EXPECT_EQ(detail.Scale, "K");
    const auto small = MoneyFormat::GetMoney(12.5);
    EXPECT_EQ(small.FormattedNumber, "12.5");
    EXPECT_EQ(small.Scale, "");
    EXPECT_EQ(MoneyFormat::Default(1500), "<sprite=0>1.5K");
}

TEST(MoneyFormat, ParsesTextWithThePointAsDecimal) {
    EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view("1500")).FormattedNumber, "1.5");
    EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view(" 12.5 ")).FormattedNumber, "12.5");
    // Commas count as group separators and are skipped, so this reads as 1234567 and lands on M.
    EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view("1,234,567")).Scale, "M");
    EXPECT_EQ(MoneyFormat::GetNumberDetails(std::string_view("1.5E+15")).Scale, "AA");
    Engine::LogCapture log;
    // The whole text has to be a number. Leading digits are not taken as 12; the result falls back
    // to 0 and a message is logged.
    const auto bad = MoneyFormat::GetNumberDetails(std::string_view("12 coins"));
    EXPECT_EQ(bad.Number, 0.0);
    EXPECT_EQ(bad.FormattedNumber, "0");
    EXPECT_TRUE(log.Contains("is not a number"));
}

TEST(MoneyFormat, NonFiniteAmountsDoNotBreakTheText) {
    // These values have no digits to group, so they must bypass the scale lookup and come out as
    // words.
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(MoneyFormat, DigitCount) {
    // The count is the length of the integer part, with a leading minus included, so "-999" gives
    // 4. For exponent text it is worked out from the exponent: 1.5E+15 has 15 + 1 = 16 digits, and
    // 5E-17 has the single digit 0.
    const std::pair<const char*, int> cases[] = {
        {"0", 1},        {"12.5", 2},     {"999", 3},   {"1000", 4}, {"123456.7", 6},
        {"1.5E+15", 16}, {"1E+300", 301}, {"5E-17", 1}, {"-999", 4},
    };
    for (const auto& [text, digits] : cases) EXPECT_EQ(MoneyFormat::DigitCount(text), digits) << text;
}

TEST(MoneyFormat, ScaleTableHas103NamesInKeyOrder) {
    const auto& scales = MoneyFormat::Scales();
    // Keys run from 0 to 306 in steps of 3, which makes 306 / 3 + 1 = 103 entries. Each run of
    // repeated letters takes 26 keys, AA at 15 to ZZ at 90 for example, except the five-letter
    // run, which ends at SSSSS so that OMG takes the last key.
    ASSERT_EQ(scales.size(), 103u);
    const std::pair<int, const char*> names[] = {
        {0, "hundred"}, {3, "K"},      {12, "T"},     {15, "AA"},     {90, "ZZ"},     {93, "AAA"},
        {168, "ZZZ"},   {171, "AAAA"}, {246, "ZZZZ"}, {249, "AAAAA"}, {303, "SSSSS"}, {306, "OMG"},
    };
    for (const auto& [key, name] : names) EXPECT_EQ(scales.at(key), name) << key;
    // Every scale is reached by the amount 10^(3k).
    for (int k = 1; k < 103; ++k) {
        // k = 5 gives 1E+15 and must find key 15. The loop ends at k = 102, or 1E+306; one step
        // more would be 1E+309, beyond what a double can hold.
        const double amount = std::pow(10.0, 3 * k);
        EXPECT_EQ(MoneyFormat::GetNumberDetails(amount).Scale, scales.at(3 * k)) << k;
    }
}

TEST(NumberText, UpToDecimals) {
    using Brindle::Scripts::Utilities::detail::FormatUpToDecimals;
    // The second argument is an upper limit, so trailing zeros are dropped: 3 stays "3". A value
    // that rounds to zero loses its sign, and a very large one keeps its exponent form.
    EXPECT_EQ(FormatUpToDecimals(2.5, 2), "2.5");
    EXPECT_EQ(FormatUpToDecimals(3, 2), "3");
    EXPECT_EQ(FormatUpToDecimals(1.005, 2), "1.01");  // 15 digits read it as 1.005, half goes up
    EXPECT_EQ(FormatUpToDecimals(0.125, 2), "0.13");
    EXPECT_EQ(FormatUpToDecimals(-2.25, 2), "-2.25");
    EXPECT_EQ(FormatUpToDecimals(-0.001, 2), "0");
    EXPECT_EQ(FormatUpToDecimals(1234567.891, 2), "1234567.89");
    EXPECT_EQ(FormatUpToDecimals(1e25, 2), "1E+25");
}

struct TimeCase {
    float Seconds;
    const char* Text;
};

TEST(TimeFormat, Durations) {
    const float inf = std::numeric_limits<float>::infinity();
    // 3725 is 3600 + 2 * 60 + 5. 90000 is one day and one hour, and the day is dropped. Fractions
    // of a second are cut, leading zero units are left out, and negative or non-finite input reads
    // as zero seconds.
    const TimeCase cases[] = {
        {3725, "1h 2m 5s"}, {90000, "1h 0m 0s"},  // whole days are not counted
        {59.9f, "59s"},     {42, "42s"},         {303, "5m 3s"}, {3600, "1h 0m 0s"},
        {0, "0s"},          {0.4f, "0s"},        {-5, "0s"},     {std::numeric_limits<float>::quiet_NaN(), "0s"},
        {inf, "0s"},        {-inf, "0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeFormat::FormatTime(c.Seconds), c.Text) << c.Seconds;
    // Huge but finite: a text of the usual shape, no overflow.
    const std::string huge = TimeFormat::FormatTime(std::numeric_limits<float>::max());
    // About 3.4E+38 seconds is past the range of a 64-bit integer, so no exact hours or minutes
    // are expected, just a text that still has its seconds unit.
    EXPECT_NE(huge.find('s'), std::string::npos) << huge;
}

}  // namespace
