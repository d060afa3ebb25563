// The Utility toolbox: turning, spinning, curves, remapping, colours and number abbreviation.
#include "camera/Utility.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CameraTestSupport.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/RectTransform.h"

using CameraTesting::ExpectAnglesNear;
using CameraTesting::ExpectNear;
using CameraTesting::Tolerance;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// A world whose frame delta is known: the turning operations read it.
class UtilityTurning : public ::testing::Test {
protected:
    // Runs one whole frame of dt seconds, so the world's frame delta is known when the turning
    // call under test reads it. It must come before that call: the share of the turn is this delta
    // times the speed argument.
    void SetFrameDelta(float dt) { world.Step(1, dt); }

    // Must stay the first member: members initialise in declaration order, and both references
    // below are taken from objects this world creates and keeps.
    Testing::TestWorld world;
    Engine::Transform& trans = world.Create("Turned").GetTransform();
    Engine::Transform& target = world.Create("Target").GetTransform();
};

// One row for both LookAt forms, the one aimed at a Transform and the one aimed at a point, which
// have to agree on the same expected angles.
struct LookAtCase {
    const char* Name;
    Utility::Axis AxisDropped;
    Vector3 ExpectedEuler;  // from (0, 0, 0) towards (3, 4, 5)
};

TEST_F(UtilityTurning, LookAtDropsTheNamedAxisOfTheDirection) {
    // Looking up is a negative pitch, hence the minus signs. Each angle comes from the direction
    // that is left once an axis is dropped: here atan2(4, 5) gives about -38.7 degrees, the yaw
    // below about 31, and pitchXy about -53.1. For the full direction the base is the level length
    // of (3, 0, 5), sqrt(9 + 25) = sqrt(34), which gives about -34.4.
    const float pitchYz = -std::atan2(4.0f, 5.0f) * Engine::RadToDeg;               // (0, 4, 5)
    const float yawXz = std::atan2(3.0f, 5.0f) * Engine::RadToDeg;                  // (3, 0, 5)
    const float pitchXy = -std::atan2(4.0f, 3.0f) * Engine::RadToDeg;               // (3, 4, 0)
    const float pitchAll = -std::atan2(4.0f, std::sqrt(34.0f)) * Engine::RadToDeg;  // (3, 4, 5)
    // Without z the direction is (3, 4, 0), whose level part points along +x, so that row has a
    // yaw of exactly 90. A value outside the enum drops nothing and keeps both pitch and yaw.
    const LookAtCase cases[] = {
        {"X", Utility::Axis::X, {pitchYz, 0, 0}},
        {"Y (level look)", Utility::Axis::Y, {0, yawXz, 0}},
        {"Z", Utility::Axis::Z, {pitchXy, 90, 0}},
        {"other value keeps all three", static_cast<Utility::Axis>(7), {pitchAll, yawXz, 0}},
    };
    SetFrameDelta(0.1f);
    target.SetPosition({3, 4, 5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // No row expects the identity, so starting from it makes a call that turns nothing fail.
        // Without the reset the previous row's result would be the start.
        trans.SetRotation(Quaternion::Identity());
        Utility::LookAt(trans, target, Vector3::Zero(), 10.0f, c.AxisDropped);  // 10 x 0.1 = 1: snaps
        ExpectAnglesNear(trans.EulerAngles(), c.ExpectedEuler);
        trans.SetRotation(Quaternion::Identity());
        // The point form takes no offset, which is why the Transform form above is given a zero
        // one: only then can the two be held to the same angles.
        Utility::LookAt(trans, Vector3{3, 4, 5}, 10.0f, c.AxisDropped);
        ExpectAnglesNear(trans.EulerAngles(), c.ExpectedEuler);
    }
}

TEST_F(UtilityTurning, LookAtTurnsByFrameDeltaTimesSpeedAndAppliesTheOffsetInTheLookFrame) {
    // 0.05 x 10 = 0.5 of the turn. With y dropped, (10, 5, 0) becomes (10, 0, 0), which is yaw 90,
    // so the first call stops at 45.
    SetFrameDelta(0.05f);
    target.SetPosition({10, 5, 0});
    Utility::LookAt(trans, target, Vector3::Zero(), 10.0f, Utility::Axis::Y);  // half way to yaw 90
    ExpectAnglesNear(trans.EulerAngles(), {0, 45, 0});

    trans.SetRotation(Quaternion::Identity());
    // 0.05 x 20 = 1, the full turn. The offset is multiplied on the right of the look rotation, so
    // its 10 degrees turn about the already yawed x axis and read as pitch. In the opposite order
    // they would turn about the world's x axis and show up as roll.
    Utility::LookAt(trans, target, Vector3{10, 0, 0}, 20.0f, Utility::Axis::Y);  // snaps: yaw 90, then pitch 10
    ExpectAnglesNear(trans.EulerAngles(), {10, 90, 0});
}

TEST_F(UtilityTurning, LookAtKeepsTheRotationForAZeroDirectionOnlyInTheTransformForm) {
    SetFrameDelta(0.1f);
    trans.SetPosition({1, 0, 1});
    target.SetPosition({1, 7, 1});  // straight above: nothing left once y is dropped
    trans.SetRotation(Quaternion::Euler(0, 30, 0));
    // The factor is 1, so without the guard this call would snap to a new rotation. The offset is
    // non-zero to show that the guard skips it as well: the yaw stays at 30 with nothing added.
    Utility::LookAt(trans, target, Vector3{5, 5, 5}, 10.0f, Utility::Axis::Y);
    ExpectAnglesNear(trans.EulerAngles(), {0, 30, 0});

    // The point form has no guard: a zero direction looks along the identity.
    Utility::LookAt(trans, Vector3{1, 7, 1}, 10.0f, Utility::Axis::Y);
    // With a factor of 1 the yaw of 30 is replaced outright, not blended.
    ExpectAnglesNear(trans.EulerAngles(), {0, 0, 0});
}

TEST_F(UtilityTurning, QuaternionLookAtAndFollowRotationSlerpByFrameDelta) {
    SetFrameDelta(0.1f);
    // 0.1 x 5 = 0.5, half of the 90 degree yaw.
    Utility::LookAt(trans, Quaternion::Euler(0, 90, 0), 5.0f);
    ExpectAnglesNear(trans.EulerAngles(), {0, 45, 0});

    trans.SetRotation(Quaternion::Identity());
    target.SetRotation(Quaternion::Euler(0, 90, 0));
    // 0.1 x 10 = 1. The offset turns in the target's own frame, so the result is the target's yaw
    // of 90 with a pitch of 20.
    Utility::FollowRotation(trans, target, Vector3{20, 0, 0}, 10.0f);  // snaps onto target x Euler(offset)
    ExpectAnglesNear(trans.EulerAngles(), {20, 90, 0});

    trans.SetRotation(Quaternion::Identity());
    // 0.1 x 2.5 = 0.25. Both rotations differ by yaw alone, so the slerp moves that angle evenly:
    // 90 x 0.25 = 22.5.
    Utility::FollowRotation(trans, target, Vector3::Zero(), 2.5f);  // a quarter of the way
    ExpectAnglesNear(trans.EulerAngles(), {0, 22.5f, 0});
}

// Shared by the two rotator tests. Expected holds all three local angles after a single call that
// starts from (10, 20, 30), so a change on a wrong axis is caught too.
struct SpinCase {
    const char* Name;
    Utility::Axis SpinAxis;
    Vector3 Expected;
};

TEST_F(UtilityTurning, ObjectRotatorSpinsOneLocalAngle) {
    SetFrameDelta(0.1f);  // speed 100 -> 10 degrees
    const SpinCase cases[] = {
        {"X", Utility::Axis::X, {20, 20, 30}},
        {"Y", Utility::Axis::Y, {10, 30, 30}},
        {"Z", Utility::Axis::Z, {10, 20, 40}},
        {"other value does nothing", static_cast<Utility::Axis>(3), {10, 20, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A spin adds to the current angles, so each row has to start from the same ones.
        trans.SetLocalEulerAngles({10, 20, 30});
        Utility::ObjectRotator(trans, 100.0f, c.SpinAxis);
        ExpectAnglesNear(trans.LocalEulerAngles(), c.Expected);
    }
    // The spin carries on past a full turn: 355 + 10 = 365, the same angle as 5.
    trans.SetLocalEulerAngles({0, 355, 0});
    Utility::ObjectRotator(trans, 100.0f, Utility::Axis::Y);
    ExpectAnglesNear(trans.LocalEulerAngles(), {0, 5, 0});
}

TEST_F(UtilityTurning, ObjectRotatorWithOffsetTakesTheUnspunAnglesFromTheOffset) {
    SetFrameDelta(0.1f);
    // Three different values, none of them equal to a starting angle, show where each result came
    // from. For X the spun angle is 10 + 10 + 1 = 21, while y and z become 2 and 3 and lose their
    // old 20 and 30. For Y it is 20 + 10 + 2 = 32. For Z it is 30 + 10 = 40, without the 3.
    const Vector3 offset{1, 2, 3};
    const SpinCase cases[] = {
        {"X adds offset.x", Utility::Axis::X, {21, 2, 3}},
        {"Y adds offset.y", Utility::Axis::Y, {1, 32, 3}},
        {"Z ignores offset.z", Utility::Axis::Z, {1, 2, 40}},
        {"other value does nothing", static_cast<Utility::Axis>(-1), {10, 20, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        trans.SetLocalEulerAngles({10, 20, 30});
        Utility::ObjectRotator(trans, 100.0f, c.SpinAxis, offset);
        ExpectAnglesNear(trans.LocalEulerAngles(), c.Expected);
    }
}

TEST_F(UtilityTurning, TurningUsesTheFrameDeltaInsideAPhysicsStep) {
    // 0.04 s frames run two 0.02 s physics steps; the turn inside them still advances by 0.04 s.
    struct SpinInStep : Engine::Component {
        // The spin is called from the physics callback on purpose: a frame can run this several
        // times, and each run has to read the frame's delta, not the length of the physics step.
        void FixedUpdate() override { Utility::ObjectRotator(GetTransform(), 100.0f, Utility::Axis::Y); }
    };
    auto& spinner = world.Create("Spinner").AddComponent<SpinInStep>();
    world.Step(1, 0.04f);  // Start
    // Taken after the first frame, so whatever that frame turned drops out of the difference.
    const float before = spinner.GetTransform().LocalEulerAngles().y;
    world.Step(1, 0.04f);
    // Two steps of 100 x 0.04 = 4 degrees make 8. Had the turn used the 0.02 s step, the total
    // would be 4.
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y - before, 2 * 4.0f, Tolerance);
}

// 180 itself keeps its sign; above it a full turn comes off, as in 181 - 360 = -179 and 270 - 360
// = -90. An angle that is already negative, such as -10, passes unchanged.
TEST(UtilityAngles, ConvertAngleMapsToMinus180To180) {
    const std::array<std::array<float, 2>, 7> cases{{
        {0, 0},
        {90, 90},
        {180, 180},
        {181, -179},
        {270, -90},
        {360, 0},
        {-10, -10},
    }};
    for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(Utility::ConvertAngle(in), out) << in;
}

TEST(UtilityAngles, RemapIsLinearAndUnclamped) {
    // From and To hold a range as start in x and end in y, and the start may be the larger one.
    // The reversed row gives 100 + 2.5 / 10 x (0 - 100) = 75.
    struct Case {
        float Value;
        Engine::Vector2 From, To;
        float Expected;
    };
    const Case cases[] = {
        {5, {0, 10}, {0, 100}, 50},   {15, {0, 10}, {0, 100}, 150},   // beyond the range: not clamped
        {-5, {0, 10}, {0, 100}, -50}, {2.5f, {0, 10}, {100, 0}, 75},  // reversed target range
        {3, {2, 4}, {-1, 1}, 0},      {7, {3, 3}, {10, 20}, 10},      // empty source range: the target start, never NaN
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utility::Remap(c.Value, c.From, c.To), c.Expected) << c.Value;
}

TEST(UtilityCurves, SinglePoints) {
    ExpectNear(Utility::CalculateLinearCurve(0.25f, {0, 0, 0}, {4, 8, -4}), {1, 2, -1});
    ExpectNear(Utility::CalculateLinearCurve(2.0f, {0, 0, 0}, {1, 1, 1}), {2, 2, 2});  // t not clamped
    // At t = 0.5 the quadratic weights are 1/4, 1/2 and 1/4, so x = 2 / 4 = 0.5 and y = 2 / 2 = 1.
    // The middle point pulls the curve without lying on it.
    ExpectNear(Utility::CalculateBazierCurve(0.5f, {0, 0, 0}, {0, 2, 0}, {2, 0, 0}), {0.5f, 1, 0});
    ExpectNear(Utility::CalculateBazierCurve(1.0f, {0, 0, 0}, {0, 2, 0}, {2, 0, 0}), {2, 0, 0});
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8: x = 1.5 + 0.5 = 2 and y = 1.5 + 1.5
    // = 3.
    ExpectNear(Utility::CalculateCubicCurve(0.5f, {0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), {2, 3, 0});
    ExpectNear(Utility::CalculateCubicCurve(0.0f, {1, 2, 3}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}), {1, 2, 3});
}

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    // A fatal check, because the loop indexes both lists by the size of the first. It leaves only
    // this helper, so the calling test goes on to its next list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        ExpectNear(actual[i], expected[i]);
    }
}

TEST(UtilityCurves, PointLists) {
    Testing::TestWorld world;
    Engine::Transform& end = world.Create("End").GetTransform();
    end.SetPosition({5, 2, 10});
    // Ends with an x other than 0 make the controls' fixed x visible. Half way, the quadratic has
    // x = 3/4 + 5/4 = 2 and the cubic x = 3/8 + 5/8 = 1, where a straight line would have 4.
    const Vector3 start{3, 0, 0};

    // Five points at t = 0, 0.25, 0.5, 0.75, 1.
    const std::vector<Vector3> line{{3, 0, 0}, {3.5f, 0.5f, 2.5f}, {4, 1, 5}, {4.5f, 1.5f, 7.5f}, {5, 2, 10}};
    // The count is of segments, so 4 gives five points with both ends included.
    ExpectPoints(Utility::CalculateLinearCurve(start, Vector3{5, 2, 10}, 4), line);
    ExpectPoints(Utility::CalculateLinearCurve(start, end, 4), line);
    // Quadratic: control point (0, 2 + 4, (0 + 10) / 2); its x is 0 whatever the ends' x.
    ExpectPoints(Utility::CalculateBeziarCurve(start, end, 2, 4.0f), {{3, 0, 0}, {2, 3.5f, 5}, {5, 2, 10}});
    // Cubic: control points (0, 6, 0) and (0, 6, 10).
    ExpectPoints(Utility::CalculateCubicBeziarCurve(start, end, 2, 4.0f), {{3, 0, 0}, {1, 4.75f, 5}, {5, 2, 10}});
}

TEST(UtilityCurves, DegenerateCounts) {
    Testing::TestWorld world;
    Engine::Transform& end = world.Create("End").GetTransform();
    end.SetPosition({5, 2, 10});
    const Vector3 start{3, 0, 0};
    // No segments: the end point alone (no 0 / 0).
    ExpectPoints(Utility::CalculateLinearCurve(start, Vector3{5, 2, 10}, 0), {{5, 2, 10}});
    ExpectPoints(Utility::CalculateLinearCurve(start, end, 0), {{5, 2, 10}});
    ExpectPoints(Utility::CalculateBeziarCurve(start, end, 0, 4.0f), {{5, 2, 10}});
    ExpectPoints(Utility::CalculateCubicBeziarCurve(start, end, 0, 4.0f), {{5, 2, 10}});
    // A negative count gives no point.
    EXPECT_TRUE(Utility::CalculateLinearCurve(start, end, -1).empty());
    // A list has count + 1 points, so -1 comes to zero. With -3 the sum is itself negative and
    // must not reach a container as a size, where it would turn into a huge unsigned number.
    EXPECT_TRUE(Utility::CalculateBeziarCurve(start, end, -3, 4.0f).empty());
    EXPECT_TRUE(Utility::CalculateCubicBeziarCurve(start, end, -3, 4.0f).empty());
}

TEST(UtilityColors, CombineAndHdr) {
    // The mean is taken per channel, alpha included: blue is (0 + 0.5) / 2 = 0.25 and alpha (1 +
    // 0) / 2 = 0.5.
    const std::array<Engine::Color, 2> two{Engine::Color{1, 0, 0, 1}, Engine::Color{0, 1, 0.5f, 0}};
    EXPECT_EQ(Utility::CombineColors(two), (Engine::Color{0.5f, 0.5f, 0.25f, 0.5f}));
    const std::array<Engine::Color, 1> one{Engine::Color{0.2f, 0.4f, 0.6f, 0.8f}};
    EXPECT_EQ(Utility::CombineColors(one), one[0]);
    EXPECT_EQ(Utility::CombineColors({}), Engine::Color::Clear());  // no colours: no division by zero

    const Engine::Color c{0.5f, 0.25f, 0.1f, 0.3f};
    // The colour is scaled by 2 to the power of the intensity: 1 doubles it, 0 leaves it and -1
    // halves it. Alpha takes no part and comes out as 1, whatever the input's 0.3.
    EXPECT_EQ(Utility::ConvertHDRColor(1.0f, c), (Engine::Color{1.0f, 0.5f, 0.2f, 1.0f}));
    EXPECT_EQ(Utility::ConvertHDRColor(0.0f, c), (Engine::Color{0.5f, 0.25f, 0.1f, 1.0f}));
    EXPECT_EQ(Utility::ConvertHDRColor(-1.0f, c), (Engine::Color{0.25f, 0.125f, 0.05f, 1.0f}));
}

TEST(UtilityText, AbbreviateNumber) {
    struct Case {
        float Number;
        const char* Text;
    };
    // The sign stays in front of the scaled number, and the suffix follows from the size alone.
    // The hexadecimal literals are exact powers of two, so the float adds no error of its own:
    // 2^40 is 1099511627776, and every digit of it appears. 2^60 has more digits than are shown
    // and is rounded to fifteen.
    const Case cases[] = {
        {0, "0"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},  // a float shows its own 7 digits
        {999, "999"},
        {999.5f, "999.5"},
        {1000, "1K"},
        {1500, "1.5K"},
        {-1500, "-1.5K"},
        {5000000, "5000K"},  // M starts at ten million
        {9999999, "9999.999K"},
        {10000000, "1M"},
        {12345678, "1.2345678M"},  // digits are not limited
        {1e9f, "1B"},
        {0x1p40f, "1.099511627776T"},
        {1e15f, "999.999986991104T"},  // 1e15 as a float is just below 1e15
        {0x1p60f, "1.15292150460685QT"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::AbbreviateNumber(c.Number), c.Text) << c.Number;
    // No suffix suits these: infinity lies beyond every threshold, and NaN compares false with
    // each of them.
    EXPECT_EQ(Utility::AbbreviateNumber(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(Utility::AbbreviateNumber(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(Utility::AbbreviateNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(UtilityUi, FollowAnchoredPositionPlacesTheEdgeAtTheFillLevel) {
    Testing::TestWorld world;
    auto& fillObject = world.Create("Fill");
    auto& fill = fillObject.AddComponent<Engine::RectTransform>();
    fill.SetSizeDelta({200, 50});
    auto& edgeObject = world.Create("Edge");
    auto& edge = edgeObject.AddComponent<Engine::RectTransform>();

    struct Case {
        const char* Name;
        Utility::Axis BarAxis;
        Vector3 Expected;
    };
    // The edge sits at size x fill level - offset along the bar: 200 x 0.5 - 10 = 90 for X and 50
    // x 0.5 - 10 = 15 for Y. The other in-plane coordinate is kept, but z goes from 9 to 0. Only
    // the unknown axis leaves z at 9, which tells a skipped call from a handled one.
    const Case cases[] = {
        {"X", Utility::Axis::X, {200 * 0.5f - 10, 7, 0}},
        {"Y", Utility::Axis::Y, {5, 50 * 0.5f - 10, 0}},
        {"other value does nothing", static_cast<Utility::Axis>(2), {5, 7, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Put back for each row, since a handled axis overwrites both its own coordinate and z.
        edgeObject.GetTransform().SetLocalPosition({5, 7, 9});
        Utility::FollowAnchoredPosition(edge, 0.5f, fill, 10.0f, c.BarAxis);
        ExpectNear(edgeObject.GetTransform().LocalPosition(), c.Expected);
    }
}

}  // namespace
