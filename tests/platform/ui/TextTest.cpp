#include <gtest/gtest.h>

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

TEST(Text, PlainTextAndTheGameName) {
    Text t("<sprite=0>12 <color=#FF0000>K</color>");
    EXPECT_EQ(t.PlainText(), "12 K");
    t.SetColor(Color::Red());
    EXPECT_EQ(t.GetColor(), Color::Red());
}

}  // namespace
