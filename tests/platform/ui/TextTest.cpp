#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

using namespace Engine;

namespace {

TEST(Text, RichTextRunsSplitInlineSpritesAndDropOtherTags) {
    struct Case {
        std::string Input;
        std::vector<TextRun> Runs;
    };
    const Case cases[] = {
        {"<sprite=0>1.5K", {{"", 0}, {"1.5K", -1}}},
        {"Cost: <sprite=12> 30", {{"Cost: ", -1}, {"", 12}, {" 30", -1}}},
        {"<b>Bold</b> text", {{"Bold text", -1}}},
        {"a\nb", {{"a", -1}, {"\n", -1}, {"b", -1}}},
        {"1 < 2", {{"1 < 2", -1}}},  // a lone bracket is a character
        {"<sprite=x>", {}},          // not an index: dropped like any tag
        {"<sprite index=3>", {{"", 3}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::ParseRichText(c.Input), c.Runs) << c.Input;
}

// A text keeps its parsed runs and parses again, in place, only when the text changes: whatever
// it held before (more runs, longer words, sprites where characters now are), it reads as a
// fresh parse of what it holds now.
TEST(Text, RunsAreParsedOncePerChangeAndReadAsAFreshParse) {
    const char* texts[] = {
        "Cost: <sprite=12> 30\nand a much longer second line",
        "<sprite=0>",
        "plain",
        "a\nb\nc <sprite=4>",
        "",
        "<sprite=1>1.5K coins, a line long enough to need its own storage",
    };
    Text text;
    for (const char* t : texts) {
        text.SetText(t);
        const std::span<const TextRun> runs = text.Runs();
        EXPECT_EQ(std::vector<TextRun>(runs.begin(), runs.end()), Text::ParseRichText(t)) << t;
        EXPECT_EQ(text.Runs().data(), runs.data()) << "read again without parsing: " << t;
    }
    const uint32_t version = text.TextVersion();
    text.SetText(texts[5]);
    EXPECT_EQ(text.TextVersion(), version) << "the same text again is no change";
}

TEST(Text, PlainTextAndTheGameName) {
    Text t("<sprite=0>12 <color=#FF0000>K</color>");
    EXPECT_EQ(t.PlainText(), "12 K");
    t.SetColor(Color::Red());
    EXPECT_EQ(t.GetColor(), Color::Red());
}

}  // namespace
