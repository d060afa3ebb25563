// Rotation conventions (left-handed, y up, z forward; Euler z then x then y), interpolation,
// colours and the random source.
#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Scalar.h"
#include "support/Expect.h"

using namespace Engine;

using Testing::ExpectNear;

// Checks the sign, order and range conventions of the math types with cases small enough to work
// out by hand. Rotations are mostly judged by the vector they produce or by the angle between two
// of them, since q and -q turn everything the same way and a component comparison would reject one
// of them. The colour table runs each entry to HSV and back, and the scalar cases sit on ties,
// wraps and empty ranges. Random is driven through static calls on shared state, so its test seeds
// that state before drawing.
TEST(Quaternion, EulerRotatesTheAxesAsTheEngineDoes) {
    struct Case {
        Vector3 Euler;
        Vector3 In;
        Vector3 Out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},  // yaw right
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},   // pitch down
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},       // roll
        {{0, -90, 0}, Vector3::Forward(), Vector3::Left()},
        // z first, then x, then y: roll the right axis up, pitch leaves it, yaw 90 sends up to up.
        {{90, 90, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 90, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 0, 90}, Vector3::Right(), Vector3::Forward()},
    };
    // The last case depends on the order: roll turns right into up, then pitch 90 turns up into
    // forward. With pitch first, right would stay on its own axis and the roll would end at up.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Euler.x << "," << c.Euler.y << "," << c.Euler.z);
        ExpectNear(Quaternion::Euler(c.Euler) * c.In, c.Out);
    }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 370, 0}, {45, 180, 270}, {80, 300, 5}};
    for (Vector3 e : cases) {
        // The angles read back may differ from those put in, as 370 does from 10, so the rotations
        // are compared further down, not the numbers.
        Vector3 back = Quaternion::Euler(e).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Same rotation either way.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.01f);
    }
    // Here the numbers themselves are fixed: each negative angle gains a full turn, so -10 reads
    // back as 350.
    ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
    // Straight down stays finite.
    Vector3 down = Quaternion::Euler(90, 30, 0).EulerAngles();
    // At pitch 90 yaw and roll turn about the same line, so their split is ambiguous and only the
    // pitch is checked. A NaN would fail this comparison too.
    EXPECT_NEAR(down.x, 90.0f, 1e-2f);
}

TEST(Quaternion, SlerpLimitsTheFractionAndTakesTheShortArc) {
    Quaternion a = Quaternion::Identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
    // Fractions outside 0 to 1 stop at the ends: 2 gives b and -1 gives a, with no extrapolation.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.01f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, -1.0f), a), 0.01f);
    // The negated quaternion is the same rotation; the path must still be 45 degrees at the middle.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product of a and negB is about -0.707. Without a sign flip the path would run 270
    // degrees the other way and pass yaw -135 at its middle.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)), 0.01f);
}

TEST(Quaternion, LookRotationAndComposition) {
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Forward(), {1, 0, 0});
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Up(), {0, 1, 0});
    // Looking straight up is parallel to the default up vector, so the two give no sideways axis
    // and another one has to be picked.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});
    // A zero direction has no heading and yields exactly the identity.
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
    // (a * b) applies b first.
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    ExpectNear((yaw * pitch) * Vector3::Forward(), yaw * (pitch * Vector3::Forward()));
    ExpectNear(Quaternion::Inverse(yaw) * (yaw * Vector3{1, 2, 3}), {1, 2, 3});
    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 0, 1}) * Vector3{1, 0, 0}, {0, 0, 1});
}

TEST(Color, HsvRoundTripsWithoutClamping) {
    struct Case {
        Color In;
        // Hue is a fraction of a full turn, not degrees: green at 120 degrees is 1/3.
        float H, S, V;
    };
    // Grey has no hue and is expected to report 0. For (2, 1, 1) the saturation is (2 - 1) / 2 =
    // 0.5.
    const Case cases[] = {
        {{1, 0, 0}, 0.0f, 1.0f, 1.0f},          {{0, 1, 0}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0, 0, 1}, 2.0f / 3.0f, 1.0f, 1.0f},   {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
        {{2.0f, 1.0f, 1.0f}, 0.0f, 0.5f, 2.0f},  // HDR: value above 1 is kept
        {{1, 0, 1}, 5.0f / 6.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.In, h, s, v);
        EXPECT_NEAR(h, c.H, 1e-5f);
        EXPECT_NEAR(s, c.S, 1e-5f);
        EXPECT_NEAR(v, c.V, 1e-5f);
        Color back = Color::HSVToRGB(h, s, v);
        EXPECT_NEAR(back.r, c.In.r, 1e-5f);
        EXPECT_NEAR(back.g, c.In.g, 1e-5f);
        EXPECT_NEAR(back.b, c.In.b, 1e-5f);
    }
    // With the last argument false the result is limited to 1; red at hue 0 equals the value and
    // would otherwise be 2.
    EXPECT_FLOAT_EQ(Color::HSVToRGB(0, 0.5f, 2.0f, false).r, 1.0f);
}

TEST(Scalar, RoundSendsHalvesToEvenAndAnglesWrap) {
    EXPECT_EQ(Engine::RoundToInt(2.5f), 2);
    EXPECT_EQ(Engine::RoundToInt(3.5f), 4);
    EXPECT_EQ(Engine::RoundToInt(-2.5f), -2);
    // The plain difference 10 - 350 is -340; adding a full turn gives the short way, 20.
    EXPECT_FLOAT_EQ(Engine::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Engine::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Engine::Lerp(0, 10, 2), 10);
    // Both ends are equal, so the fraction would be 0 / 0; the result is defined as 0.
    EXPECT_FLOAT_EQ(Engine::InverseLerp(5, 5, 5), 0);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    float a[8];
    for (float& v : a) v = Random::Value();
    Random::InitState(42);
    // Exact equality is intended: the same seed must repeat the same values, not merely close
    // ones.
    for (float v : a) EXPECT_EQ(Random::Value(), v);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper end, while the float range below may return it.
        int r = Random::Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(Random::InsideUnitSphere().Magnitude(), 1.0001f);
    }
    // An empty integer range returns its start, although the upper end is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
