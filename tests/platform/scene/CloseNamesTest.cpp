// "Did you mean": the closest known name to a mistyped one, only when it is close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/CloseNames.h"

using namespace Engine;

namespace {

TEST(CloseNames, SuggestsOnlyANameCloseEnoughToBeATypo) {
    const std::vector<std::string_view> known = {"Count", "Counter", "Interval", "IsTrigger", "GenerationSpeed", "Id"};
    struct Case {
        const char* Given;
        const char* Expected;
    };
    const Case cases[] = {
        {"Cuont", "Count"},                    // two letters swapped: one edit
        {"count", "Count"},                    // letter case only
        {"Countr", "Count"},                   // as near to Count as to Counter: the first known wins
        {"Countre", "Counter"},                // two letters swapped: nearer than Count
        {"Intreval", "Interval"},              // swap
        {"Intervall", "Interval"},             // one letter more
        {"GeneratonSped", "GenerationSpeed"},  // two edits in a long name
        {"Isrigger", "IsTrigger"},
        {"Ix", ""},     // too short to guess from
        {"Speed", ""},  // far from every name
        {"Count", ""},  // known already
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ClosestName(c.Given, known), c.Expected) << c.Given;
    EXPECT_EQ(DidYouMean("Cuont", known), "; did you mean \"Count\"?");
    EXPECT_EQ(DidYouMean("Speed", known), "");
    EXPECT_EQ(ClosestName("Cuont", {}), "");
}

TEST(CloseNames, DistanceCountsEachEditOnce) {
    struct Case {
        const char* A;
        const char* B;
        size_t Distance;
    };
    const Case cases[] = {
        {"", "", 0},           {"abc", "", 3},        {"", "ab", 2},
        {"Value", "Valeu", 1}, {"Value", "VALUE", 0}, {"kitten", "sitting", 3},
        {"ab", "ba", 1},       {"abcd", "acbd", 1},   {"Giver", "Taker", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameDistance(c.A, c.B), c.Distance) << c.A << " / " << c.B;
        EXPECT_EQ(NameDistance(c.B, c.A), c.Distance) << c.B << " / " << c.A;
    }
}

}  // namespace
