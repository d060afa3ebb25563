// Reference value texts: formats, refreshes and unsupported references.
#include "framework/binding/RefValueText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::ReferenceValue;
using Brindle::Scripts::UI::FormatFixed;
using Brindle::Scripts::UI::RefValueText;
using Element = RefValueText::RefValueTextElement;

namespace {

// Shared scene for the text tests: one object with a Text, to which Make adds the RefValueText
// under test. The members initialize in declaration order and each one uses the one before it, so
// the world must stay first and the object ahead of its Text.
class ValueTexts : public ::testing::Test {
protected:
    Testing::TestWorld tw;
    Engine::SceneObject& o = tw.Create("Label");
    Engine::Text& text = o.AddComponent<Engine::Text>();

    // Adds the component while its object is inactive, so that the elements are in place before it
    // is enabled for the first time. Activation and one frame then bring the text up to date, and
    // callers can read it straight after the call.
    RefValueText& Make(std::vector<Element> elements) {
        o.SetActive(false);
        auto& t = o.AddComponent<RefValueText>();
        t.Elements = std::move(elements);
        o.SetActive(true);
        tw.Step();
        return t;
    }
};

TEST(FormatFixed, RoundsToTheDecimalCountWithAPoint) {
    struct Case {
        float Value;
        int Decimals;
        const char* Text;
    };
    // Notable rows: 2.46 with one decimal rounds up to 2.5, zero decimals drop the point as well
    // (7.6 gives 8), a negative count acts as zero (1.5 gives 2), and 123456 gets neither grouping
    // nor an exponent.
    const Case cases[] = {{2.0f, 1, "2.0"},        {0.25f, 3, "0.250"}, {1.5f, 2, "1.50"}, {2.46f, 1, "2.5"},
                          {-3.14159f, 2, "-3.14"}, {7.6f, 0, "8"},      {1.5f, -2, "2"},   {123456.0f, 0, "123456"}};
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.Value, c.Decimals), c.Text) << c.Value << " " << c.Decimals;
}

TEST(FormatFixed, IgnoresTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied at once because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    // Which locales are installed depends on the machine, so the names are tried in turn and the
    // first one accepted is used. German and French write a decimal comma, which would show up as
    // 1,50.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    }
    EXPECT_EQ(FormatFixed(1.5f, 2), "1.50");
    // The locale belongs to the whole process, so it is restored before the skip below can leave
    // the test. The check above is an EXPECT, which does not return on failure, so this line is
    // reached either way.
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_SKIP() << "no other locale installed";
}

TEST_F(ValueTexts, JoinsItsElementsInOrder) {
    IntRef count;
    FloatRef speed;
    count.SetValue(7);
    speed.SetValue(1.5f);
    // An element holds prefix, reference, decimal count, suffix and the auto-update flag. The
    // decimal count has no effect on the integer: 7 stays 7 although one decimal is asked for.
    Make({Element{"", &count, 1, "", false}, Element{" x", &speed, 2, "", false}});
    EXPECT_EQ(text.GetText(), "7 x1.50");
}

TEST_F(ValueTexts, AutoUpdatingElementsRefreshTheWholeText) {
    IntRef level;
    FloatRef bonus;
    Make({Element{"Level ", &level, 1, "", true}, Element{" +", &bonus, 1, "%", false}});
    EXPECT_EQ(text.GetText(), "Level 0 +0.0%");
    // Only the level element updates by itself, so this write changes the reference and not the
    // text. The level write below rebuilds the whole string and picks up both, giving 3 and 12.5
    // together.
    bonus.SetValue(12.5f);
    EXPECT_EQ(text.GetText(), "Level 0 +0.0%") << "not auto-updating: read at the next refresh";
    level.SetValue(3);
    EXPECT_EQ(text.GetText(), "Level 3 +12.5%");
}

TEST_F(ValueTexts, AnEmptyListSetsAnEmptyText) {
    text.SetText("placeholder");
    Make({});
    EXPECT_EQ(text.GetText(), "");
}

TEST_F(ValueTexts, AHiddenTextCatchesUpWhenShownAgain) {
    IntRef level;
    auto& t = Make({Element{"", &level, 1, "", true}});
    // While disabled the component misses the write of 9. Enabling it has to do two things:
    // refresh at once, which shows 9, and subscribe again, which the write of 10 proves.
    t.SetEnabled(false);
    level.SetValue(9);
    EXPECT_EQ(text.GetText(), "0");
    t.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "9");
    level.SetValue(10);
    EXPECT_EQ(text.GetText(), "10") << "subscribed again";
}

TEST_F(ValueTexts, Float01IsAFloatAndOtherKindsShowNoValueWithOneWarning) {
    Float01Ref share;
    share.SetValue(0.25f);
    Vector3Ref where;
    BoolRef flag;
    Engine::LogCapture log;
    // The vector, the bool and the null reference keep their prefix and suffix with nothing
    // between them, hence [], <> and (). The log is opened beforehand because the first refresh
    // already happens inside Make.
    auto& t = Make({Element{"", &share, 2, "", false}, Element{"[", &where, 1, "]", false},
                    Element{"<", &flag, 1, ">", false}, Element{"(", nullptr, 1, ")", false}});
    EXPECT_EQ(text.GetText(), "0.25[]<>()");
    // A second refresh meets the same three elements again; the warning count must stay at one for
    // all of them together.
    t.UpdateText();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
}

TEST_F(ValueTexts, NegativeDecimalCountsReadAsNone) {
    FloatRef v;
    v.SetValue(2.4f);
    Make({Element{"", &v, -3, "", false}});
    EXPECT_EQ(text.GetText(), "2");
}

}  // namespace
