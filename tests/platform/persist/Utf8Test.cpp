/*
 * Runs FindInvalidUtf8 over a table of well-formed and malformed texts and compares the offset it
 * returns, with npos meaning that nothing is wrong.
 */
#include "platform/persist/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr auto Valid = std::string::npos;

TEST(Utf8, FindsFirstInvalidByte) {
    struct Case {
        const char* Name;
        std::string Text;
        std::size_t Expected;
    };
    // The offset expected is where the bad sequence starts, not the byte that spoils it: in E6 41
    // A5 the 41 breaks the form, yet the answer is 0, and "ok" followed by a cut-off E6 97 gives
    // 2, the place of the E6.
    const Case cases[] = {
        {"empty", "", Valid},
        {"ascii", "coins", Valid},
        {"two, three and four byte forms", "\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xAE", Valid},
        {"embedded NUL is valid", std::string("a\0b", 3), Valid},
        {"highest code point U+10FFFF", "\xF4\x8F\xBF\xBF", Valid},
        {"last before surrogates U+D7FF", "\xED\x9F\xBF", Valid},
        {"stray continuation byte", "ab\x80", 2},
        {"lone FF", "\xFF", 0},
        {"overlong two-byte (C0 80)", "x\xC0\x80", 1},
        {"overlong three-byte (E0 80 80)", "\xE0\x80\x80", 0},
        {"overlong four-byte (F0 80 80 80)", "\xF0\x80\x80\x80", 0},
        {"surrogate U+D800", "\xED\xA0\x80", 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"truncated at the end", "ok\xE6\x97", 2},
        {"bad continuation in the middle", "\xE6\x41\xA5", 0},
        {"latin-1 text", "caf\xE9", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::FindInvalidUtf8(c.Text), c.Expected) << c.Name;
    }
}

}  // namespace
