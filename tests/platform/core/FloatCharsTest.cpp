// Float and double text: our own formatting and parsing (used where the standard library lacks
// them) must give the standard's characters for every value, and read back every bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/BitCast.h"
#include "platform/core/FloatChars.h"

namespace FC = Engine::FloatChars;

namespace {

// Runs a writer over a local buffer and returns its characters as a string, so that fallback and
// standard output can be compared with ==. A failed write becomes "<error>", which no number's
// text can equal and which Read refuses.
template <class F>
std::string TextOf(F&& write) {
    // Room for the longest text asked for here: shortest fixed form of a tiny negative double, a
    // sign, "0." and up to 324 decimals, 327 characters in all.
    char buffer[512];
    const auto result = write(buffer, buffer + sizeof buffer);
    if (result.ec != std::errc()) return "<error>";
    // to_chars style writers add no terminating zero; the end is known only from result.ptr.
    return std::string(buffer, result.ptr);
}

// Hard cases for shortest digits: zeros, limits, subnormals, powers of two (their rounding
// interval is lopsided), powers of ten, integers past 2^53, the usual decimal fractions.
std::vector<double> SpecialDoubles() {
    // 9007199254740993 is 2^53 + 1, which has no double of its own: the literal is a tie and
    // rounds to the even neighbour, 9007199254740992. Both zeros are listed because only the sign
    // bit tells them apart.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  0.2,
                                  0.3,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  1e-5,
                                  1e-4,
                                  1e-3,
                                  1e15,
                                  1e16,
                                  1e21,
                                  1e22,
                                  1e23,
                                  123456.0,
                                  9007199254740993.0,
                                  5e-324,
                                  2.2250738585072009e-308,
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  std::numeric_limits<double>::epsilon(),
                                  1.7976931348623157e308,
                                  299792458.0,
                                  2.5,
                                  0.5,
                                  100.0,
                                  1234.5678};
    // Starts exactly at 2^-1074, the smallest subnormal; steps of 7 give eight subnormal powers
    // (up to 2^-1025) before the normal ones, and end at 2^1019.
    for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
    // From 1e-320 to 1e307. The first five, up to 1e-308, are subnormal and so carry fewer
    // significant bits.
    for (int e = -320; e <= 308; e += 3) values.push_back(std::pow(10.0, e));
    return values;
}

// Returns count values from random bit patterns plus a quarter as many everyday ones: 15000 asked
// for gives 18750.
std::vector<double> RandomDoubles(int count) {
    // The fixed seed repeats the same bit patterns on each run, so a failure can be reproduced.
    std::mt19937_64 random(20270104);
    std::vector<double> values;
    while (static_cast<int>(values.size()) < count) {
        // Random bits spread the values evenly over the exponents, so very large and very small
        // magnitudes come up as often as ordinary ones.
        const double v = Engine::BitCast<double>(random());
        // An exponent field of all ones, about one pattern in 2048, is an infinity or a NaN. Those
        // are dropped, and the loop goes by the size reached, not by the draws made.
        if (std::isfinite(v)) values.push_back(v);
    }
    // Numbers of a game's own size: money, positions, timings.
    std::uniform_real_distribution<double> everyday(-1e6, 1e6);
    for (int i = 0; i < count / 4; ++i) values.push_back(everyday(random));
    return values;
}

// Unlike RandomDoubles, this puts its own special values first and counts them in: 11 listed, 277
// powers of two, then random bits up to count. A count below 288 would still return those 288.
std::vector<float> RandomFloats(int count) {
    std::mt19937 random(20270105);
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.1f,
                                 1.0f / 3.0f,
                                 16777216.0f,
                                 16777217.0f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::denorm_min(),
                                 1e-45f,
                                 3.4028235e38f};
    // Covers each power of two a float can hold, from the smallest subnormal, 2^-149, to 2^127.
    for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
    while (static_cast<int>(values.size()) < count) {
        // The generator's result type may be wider than 32 bits, while the bit cast needs exactly
        // the size of a float.
        const float v = Engine::BitCast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

// Compares the stored bytes because == would accept 0.0 for -0.0 and so hide a lost sign.
template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Every value, shortest: the fallback reads back bit for bit (on every build), and gives the
// standard library's very characters where the build has one to compare with.
TEST(FloatChars, ShortestDoublesReadBackAndMatchTheStandard) {
    std::vector<double> values = SpecialDoubles();
    const std::vector<double> random = RandomDoubles(15000);
    values.insert(values.end(), random.begin(), random.end());
    int mismatches = 0;
    for (const double v : values) {
        for (const auto format :
             {std::chars_format::general, std::chars_format::scientific, std::chars_format::fixed}) {
            // The general entry stands for the overload without a format, which picks the shorter
            // of fixed and scientific by itself. The other two name their form.
            const std::string ours = TextOf([&](char* f, char* l) {
                return format == std::chars_format::general ? FC::Fallback::Shortest(f, l, v)
                                                            : FC::Fallback::Shortest(f, l, v, format);
            });
            // Starts at 1.0, so a Read that reported success without storing anything would be
            // caught by nearly every value.
            double back = 1.0;
            const auto read = FC::Fallback::Read(ours.data(), ours.data() + ours.size(), back);
            // A failed round trip ends the test at the first bad value, unlike a difference in
            // characters, which is only counted.
            ASSERT_EQ(read.ec, std::errc()) << ours;
            // The whole text must be consumed; a reader that stopped before the exponent would
            // otherwise be noticed only through the value.
            ASSERT_EQ(read.ptr, ours.data() + ours.size()) << ours;
            ASSERT_TRUE(SameBits(back, v)) << ours << " read back as " << back;
            if constexpr (FC::HasStandard) {
                const std::string standard = TextOf([&](char* f, char* l) {
                    return format == std::chars_format::general ? FC::Write(f, l, v) : FC::Write(f, l, v, format);
                });
                // The counter rises only when the texts differ, and only the first nine
                // differences are printed. The check after the loop then reports the total.
                if (ours != standard && ++mismatches < 10)
                    ADD_FAILURE() << "ours " << ours << ", standard " << standard;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Floats need their own overload: the shortest digits only have to single out a value among
// floats, so 0.1f is "0.1", while the same value as a double would need many more digits.
TEST(FloatChars, ShortestFloatsReadBackAndMatchTheStandard) {
    int mismatches = 0;
    for (const float v : RandomFloats(30000)) {
        for (const auto format : {std::chars_format::general, std::chars_format::scientific}) {
            const std::string ours = TextOf([&](char* f, char* l) {
                return format == std::chars_format::general ? FC::Fallback::Shortest(f, l, v)
                                                            : FC::Fallback::Shortest(f, l, v, format);
            });
            // Read straight into a float, since going through a double would round twice.
            float back = 1.0f;
            const auto read = FC::Fallback::Read(ours.data(), ours.data() + ours.size(), back);
            ASSERT_EQ(read.ec, std::errc()) << ours;
            ASSERT_TRUE(SameBits(back, v)) << ours << " read back as " << back;
            if constexpr (FC::HasStandard) {
                const std::string standard = TextOf([&](char* f, char* l) {
                    return format == std::chars_format::general ? FC::Write(f, l, v) : FC::Write(f, l, v, format);
                });
                if (ours != standard && ++mismatches < 10)
                    ADD_FAILURE() << "ours " << ours << ", standard " << standard;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Known texts, so a build without the standard forms still checks the choice of form and the
// exponent's shape against what the standard prescribes.
TEST(FloatChars, ShortestFormsAreTheStandardOnes) {
    struct Case {
        double Value;
        const char* Text;
    };
    // The shorter form wins, and a tie goes to fixed. 1e-4 takes five characters as "1e-04"
    // against six as "0.0001"; 0.001 takes five either way and stays fixed. The exponent has a
    // sign and at least two digits.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {100.0, "100"},
        {1e-4, "1e-04"},
        {0.001, "0.001"},
        {1e21, "1e+21"},
        {1e15, "1e+15"},
        {123456.0, "123456"},
        {2.5e-7, "2.5e-07"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-1234.5, "-1234.5"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf([&](char* f, char* l) { return FC::Fallback::Shortest(f, l, c.Value); }), c.Text);
        // Write must give the same texts whichever implementation the build puts behind it.
        EXPECT_EQ(TextOf([&](char* f, char* l) { return FC::Write(f, l, c.Value); }), c.Text);
    }
    EXPECT_EQ(TextOf([&](char* f, char* l) { return FC::Fallback::Shortest(f, l, 0.1f); }), "0.1");
    // Eight digits are enough to single out this float; widened to double it would print as
    // 0.3333333432674408.
    EXPECT_EQ(TextOf([&](char* f, char* l) { return FC::Fallback::Shortest(f, l, 1.0f / 3.0f); }), "0.33333334");
    EXPECT_EQ(
        TextOf([&](char* f, char* l) { return FC::Fallback::Shortest(f, l, 1e-4, std::chars_format::scientific); }),
        "1e-04");
    // A named format overrides the choice by length: the same value is "1e+21" in the table above,
    // and here all 22 digits are written.
    EXPECT_EQ(TextOf([&](char* f, char* l) { return FC::Fallback::Shortest(f, l, 1e21, std::chars_format::fixed); }),
              "1000000000000000000000");
}

// With a precision given, the digits come from the exact binary value, not from its shortest text.
// At 25 decimals 0.1 ends in 55511151 rather than in zeros.
TEST(FloatChars, RoundedToAPrecisionMatchesTheStandard) {
    std::vector<double> values = SpecialDoubles();
    const std::vector<double> random = RandomDoubles(3000);
    values.insert(values.end(), random.begin(), random.end());
    int mismatches = 0;
    for (const double v : values) {
        for (const auto format :
             {std::chars_format::fixed, std::chars_format::scientific, std::chars_format::general}) {
            // 17 significant digits identify any double; 25 goes past that, and 0 leaves no
            // decimals. In the general format a precision of 0 counts as 1, as in printf.
            for (const int precision : {0, 1, 2, 6, 14, 17, 25}) {
                if (format == std::chars_format::fixed && std::fabs(v) > 1e60) continue;  // long but dull
                const std::string ours =
                    TextOf([&](char* f, char* l) { return FC::Fallback::Rounded(f, l, v, format, precision); });
                if constexpr (FC::HasStandard) {
                    const std::string standard =
                        TextOf([&](char* f, char* l) { return FC::Write(f, l, v, format, precision); });
                    if (ours != standard && ++mismatches < 10) {
                        ADD_FAILURE() << "ours " << ours << ", standard " << standard;
                    }
                } else {
                    // With no standard text to compare, the loop only requires that the write
                    // succeeds; the fixed cases after it check the characters.
                    EXPECT_NE(ours, "<error>");
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(TextOf([](char* f, char* l) { return FC::Fallback::Rounded(f, l, 2.5, std::chars_format::fixed, 0); }),
              "2");  // the exact value's nearest, ties to even
    EXPECT_EQ(TextOf([](char* f, char* l) { return FC::Fallback::Rounded(f, l, 0.125, std::chars_format::fixed, 2); }),
              "0.12");
    // 123456 is 1.23456e5; the part after 1.23 is less than half a unit, so it rounds down.
    EXPECT_EQ(TextOf([](char* f, char* l) {
                  return FC::Fallback::Rounded(f, l, 123456.0, std::chars_format::scientific, 2);
              }),
              "1.23e+05");
}

// What from_chars accepts and refuses: the fallback must agree with the standard on each text.
TEST(FloatChars, ReadingAcceptsAndRefusesAsTheStandard) {
    // An expected Value of 7.0 means the output must be left as it was, as the loop presets it to
    // 7.0.
    struct Case {
        const char* Text;
        std::errc Error;
        int Used;  // characters read
        double Value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // When a number is well formed but out of range, its whole text still counts as read: 5
    // characters for "1e400". A malformed exponent is left unread instead, so "1e+" uses just the
    // "1".
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25e2", std::errc(), 7, -25.0},
        {".5", std::errc(), 2, 0.5},
        {"5.", std::errc(), 2, 5.0},
        {"1e", std::errc(), 1, 1.0},  // an exponent without digits is not read
        {"1e+", std::errc(), 1, 1.0},
        {"2E3x", std::errc(), 3, 2000.0},
        {"0x10", std::errc(), 1, 0.0},  // no hexadecimal in the general format
        {"inf", std::errc(), 3, inf},
        {"-Infinity", std::errc(), 9, -inf},
        {"+1", std::errc::invalid_argument, 0, 7.0},
        {" 1", std::errc::invalid_argument, 0, 7.0},
        {"", std::errc::invalid_argument, 0, 7.0},
        {"-", std::errc::invalid_argument, 0, 7.0},
        {".", std::errc::invalid_argument, 0, 7.0},
        {"e5", std::errc::invalid_argument, 0, 7.0},
        {"1e400", std::errc::result_out_of_range, 5, 7.0},
        {"-1e400", std::errc::result_out_of_range, 6, 7.0},
        {"1e-400", std::errc::result_out_of_range, 6, 7.0},
        {"4e-320", std::errc(), 6, 4e-320},  // subnormal, still a value
        {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000001", std::errc(), 83, 1e-81},
    };
    for (const auto& c : cases) {
        // A string gives a valid begin and end for the empty text too, where the two are equal.
        const std::string text = c.Text;
        double ours = 7.0;
        const auto r = FC::Fallback::Read(text.data(), text.data() + text.size(), ours);
        EXPECT_EQ(r.ec, c.Error) << text;
        // For invalid input Used is not checked; the pointer is still compared with the standard's
        // further down, where there is one.
        if (c.Error != std::errc::invalid_argument) {
            EXPECT_EQ(r.ptr - text.data(), c.Used) << text;
        }
        EXPECT_TRUE(SameBits(ours, c.Value)) << text << ": " << ours;
        if constexpr (FC::HasStandard) {
            double standard = 7.0;
            const auto s = FC::Read(text.data(), text.data() + text.size(), standard);
            EXPECT_EQ(s.ec, r.ec) << text;
            EXPECT_EQ(s.ptr, r.ptr) << text;
            EXPECT_TRUE(SameBits(standard, ours)) << text;
        }
    }
    // NaN stands apart from the table because its bit pattern is not fixed, so SameBits would not
    // suit it. Starting from 0.0 shows that Read stored the NaN.
    double nan = 0.0;
    const std::string nanText = "nan(123)x";
    const auto r = FC::Fallback::Read(nanText.data(), nanText.data() + nanText.size(), nan);
    // The bracketed part belongs to the number: "nan(123)" is 8 characters, and the x stays
    // unread.
    EXPECT_EQ(r.ptr - nanText.data(), 8);
    EXPECT_TRUE(std::isnan(nan));
}

// The four characters are all usable, with none kept for a terminator. "0.1234" needs six and
// "12345" five, so both are refused, while "0.5" needs three and fits.
TEST(FloatChars, ShortOutputBufferIsRefused) {
    char buffer[4];
    EXPECT_EQ(FC::Fallback::Shortest(buffer, buffer + sizeof buffer, 0.1234).ec, std::errc::value_too_large);
    EXPECT_EQ(FC::Fallback::Rounded(buffer, buffer + sizeof buffer, 12345.0, std::chars_format::fixed, 0).ec,
              std::errc::value_too_large);
    EXPECT_EQ(FC::Fallback::Shortest(buffer, buffer + sizeof buffer, 0.5).ec, std::errc());
}
