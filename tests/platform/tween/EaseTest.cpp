// Ease curves against the textbook formulas (written out here in double precision, independently
// of the engine's code), parsing by name, and the default ease.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

using namespace Engine;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Four parabolas of the same steepness, split at t of about 0.364, 0.727 and 0.909, each meeting
// the next at the value 1. For t = 0.5 the second applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 =
// 0.765625.
double BounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// Pairs a curve of the engine with the formula it must match.
struct EaseCase {
    Ease ease;
    std::function<double(double)> formula;
};

const double S = 1.70158;  // standard Back overshoot

// Holds one row per curve, in any order. The test below compares the number of rows with the enum,
// so a curve must not be listed twice.
const EaseCase Cases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * Pi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * Pi / 2); }},
    {Ease::InOutSine, [](double t) { return -(std::cos(Pi * t) - 1) / 2; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return t * t * t; }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) {
         // The ends are pinned because the exponentials only come close to them: at t = 0 the
         // formula gives 2^-10 / 2, about 0.0005, which is more than the test's tolerance.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc,
     [](double t) {
         // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double t) { return (S + 1) * t * t * t - S * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + (S + 1) * std::pow(t - 1, 3) + S * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
         // The in-out form uses a larger overshoot, 1.70158 * 1.525 = about 2.595, because each
         // half covers only half the range.
         const double c = S * 1.525;
         return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
     }},
    // Elastic with amplitude 1 and period 0.3 (0.45 for in-out): the usual closed forms.
    {Ease::InElastic,
     [](double t) {
         // Without this, t = 0 would give about -0.0005 instead of 0.
         if (t == 0 || t == 1) return t;
         // A period of 0.3 appears here as 2 * Pi / 3 applied to t * 10. The 0.75 in the offset is
         // a quarter of that period on the same scale.
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * Pi / 3));
     }},
    {Ease::OutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * Pi / 3)) + 1;
     }},
    {Ease::InOutElastic,
     [](double t) {
         if (t == 0 || t == 1) return t;
         // The halves run on doubled time, so 20 * t with 4.5 means a period of 0.45; 1.125, the
         // fraction beyond 10 in the offset, is a quarter of 4.5.
         const double c = 2 * Pi / 4.5;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c)) / 2
                        : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c)) / 2 + 1;
     }},
    {Ease::InBounce, [](double t) { return 1 - BounceOut(1 - t); }},
    {Ease::OutBounce, [](double t) { return BounceOut(t); }},
    {Ease::InOutBounce,
     [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
};

}  // namespace

TEST(Ease, MatchesStandardFormulasAtFixedPoints) {
    // Covers both ends, the joint of the in-out curves at 0.5 and each of the four bounce arcs:
    // 0.1 and 0.25, then 0.4 to 0.6, then 0.75 and 0.9, then 1.
    const double points[] = {0.0, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 1.0};
    for (const auto& c : Cases) {
        for (double t : points) {
            // The engine gets t as a float while the formula keeps the double, so the tolerance
            // has to absorb single-precision rounding.
            EXPECT_NEAR(Eases::Evaluate(c.ease, static_cast<float>(t)), c.formula(t), 2e-5)
                << Eases::Name(c.ease) << " at " << t;
        }
    }
}

TEST(Ease, EveryCurveIsCoveredByTheTable) {
    // A new curve added to the enum without a formula here would go unchecked.
    EXPECT_EQ(std::size(Cases), static_cast<size_t>(EaseCount - 1));  // all but Unset
}

TEST(Ease, BackOvershootAndElasticParameters) {
    // Overshoot 0 turns Back into a plain cubic; a bigger overshoot dips further.
    EXPECT_NEAR(Eases::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125, 1e-6);
    // At t = 0.3 the default gives about -0.08 and overshoot 6 gives 7 * 0.027 - 6 * 0.09 =
    // -0.351.
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.3f, 6.0f), Eases::Evaluate(Ease::InBack, 0.3f));
    // 1 - 7 * 0.027 + 6 * 0.09 = 1.351, well past the end value.
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.7f, 6.0f), 1.1f);
    // Elastic: amplitude 2 with period 0.3 against the general formula.
    const double a = 2.0, p = 0.3, s = p / (2 * Pi) * std::asin(1 / a), t = 0.2;
    // The shift s (0.025 here) makes the curve start at 0 whatever the amplitude. At t = 0.2 the
    // sine is -0.5 and the decay 0.25, so the result is 2 * 0.25 * -0.5 + 1 = 0.75.
    const double expected = a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * Pi / p) + 1;
    EXPECT_NEAR(Eases::Evaluate(Ease::OutElastic, static_cast<float>(t), 2.0f, 0.3f), expected, 1e-5);
}

// The round trip also needs the names to be distinct: two curves sharing one could not both parse
// back to themselves.
TEST(Ease, ParsesNamesAndRejectsUnknownOnes) {
    for (int i = 0; i < EaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Eases::Parse(Eases::Name(ease)), ease) << i;
    }
    EXPECT_EQ(Eases::Parse("OutBack"), Ease::OutBack);
    // Matching is exact, so a difference in case or a trailing space is enough to refuse a name.
    EXPECT_FALSE(Eases::Parse("outback").has_value());
    EXPECT_FALSE(Eases::Parse("").has_value());
    EXPECT_FALSE(Eases::Parse("OutBack ").has_value());
}

// The default is global state, so it has to be put back before the test ends. The checks are
// EXPECT and not ASSERT, which lets the restoring call run even after a failure.
TEST(Ease, UnsetFollowsTheDefault) {
    EXPECT_EQ(Eases::Default(), Ease::OutQuad);
    // OutQuad at the half: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Unset, 0.5f), 0.75f);
    Eases::SetDefault(Ease::Linear);
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::Unset, 0.5f), 0.5f);
    Eases::SetDefault(Ease::Unset);  // restores OutQuad
    EXPECT_EQ(Eases::Default(), Ease::OutQuad);
}
