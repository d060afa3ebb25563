// The level curve of both incremental values (the upgrades' and the resources'): one curve, the
// same numbers from both, and ties rounded to even in every floating-point rounding mode.
#include <gtest/gtest.h>

#include <cfenv>

#include "framework/economy/IncrementalValue.h"
#include "gameplay/resources/IncrementalValue.h"

namespace {

using UpgradeCurve = Brindle_Upgradables::Scripts::IncrementalValue;
using ResourceCurve = Gameplay::Base::IncrementalValue;

template <class V>
V Curve(int type, double baseExpo, double growth) {
    V v;
    v.UseType = static_cast<typename V::IncrementType>(type);
    v.BaseValueExpo = baseExpo;
    v.IncrementExpo = growth;
    v.BaseValueLinear = 5;
    v.IncrementLinear = 2.25;
    v.ManualValues = {1, 2, 4};
    return v;
}

// Restores the rounding mode however the test ends.
struct RoundingMode {
    explicit RoundingMode(int mode) : _previous(std::fegetround()) { std::fesetround(mode); }
    ~RoundingMode() { std::fesetround(_previous); }
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;

private:
    int _previous;
};

TEST(LevelCurve, BothIncrementalValuesGiveTheSameValues) {
    for (int type = 0; type <= 3; ++type) {  // 3: no such kind, 0 from both
        for (double growth : {0.5, 1.0, 1.15, 1.5, 2.0}) {
            const auto upgrade = Curve<UpgradeCurve>(type, 12.5, growth);
            const auto resource = Curve<ResourceCurve>(type, 12.5, growth);
            for (int level = -2; level <= 30; ++level) {
                EXPECT_EQ(upgrade.GetValueOnLevel(level), resource.GetValueOnLevel(level))
                    << "kind " << type << ", growth " << growth << ", level " << level;
            }
        }
    }
}

TEST(LevelCurve, ExactHalvesGoToTheEvenNeighbourInEveryRoundingMode) {
    struct Case {
        double Base, Growth;
        int Level;
        double Expected;
    };
    // Every product is exact and the growth is 1 (pow(1, n) and pow(x, 0) are exact in every mode;
    // other powers may not be outside round-to-nearest), so only the final rounding decides.
    const Case cases[] = {
        {22.5, 1, 3, 68},    // 67.5
        {2.5, 1, 1, 2},      // 2.5
        {3.5, 1, 1, 4},      // 3.5
        {-2.5, 1, 1, -2},    // -2.5
        {33.25, 1, 2, 66},   // 66.5
        {8.3125, 1, 8, 66},  // 66.5 again, at level 8
        {10.2, 1, 1, 10},    // not a half: the nearest
        {10, 1.5, 1, 10},    // any growth at level 1
    };
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        const RoundingMode scoped(mode);
        for (const Case& c : cases) {
            EXPECT_EQ(Curve<UpgradeCurve>(2, c.Base, c.Growth).GetValueOnLevel(c.Level), c.Expected)
                << "upgrade curve, mode " << mode << ", base " << c.Base;
            EXPECT_EQ(Curve<ResourceCurve>(2, c.Base, c.Growth).GetValueOnLevel(c.Level), c.Expected)
                << "resource curve, mode " << mode << ", base " << c.Base;
        }
    }
}

}  // namespace
