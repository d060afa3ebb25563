// Transform tweens: single axes, rotation modes, punches and shakes, and UI / material colours.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/tween/ColorTweens.h"
#include "platform/ui/Image.h"

using namespace Engine;
using TweenTesting::ExpectNear;
using TweenTesting::TweenFixture;

using TransformTweens = TweenFixture;

// The tween may write only y. If an update wrote back the whole vector it read at the start, the x
// and z set at the half-way point would be lost and the end would be {1, 0.3, 1}.
TEST_F(TransformTweens, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& t = MakeTransform();
    t.SetLocalPosition({1, 0, 1});
    Tweens::LocalMoveY(t, 0.3f, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    t.SetLocalPosition({5, t.LocalPosition().y, 7});  // someone else moves x and z meanwhile
    Run(0.25f);
    ExpectNear(t.LocalPosition(), {5, 0.3f, 7});
}

// One rotation about y: where it starts, where it is sent, and where it must be after half of its
// time, which is what tells the modes apart when the ends agree.
struct RotationCase {
    RotateMode mode;
    float fromY, toY;
    float halfY;  // y angle half way (read back in 0..360)
};

TEST_F(TransformTweens, RotationModesTakeTheirPaths) {
    const RotationCase cases[] = {
        {RotateMode::Fast, 350.0f, 10.0f, 0.0f},   // the short way over 0
        {RotateMode::Fast, 0.0f, 270.0f, 315.0f},  // -90, not +270
        {RotateMode::Full, 0.0f, 270.0f, 135.0f},  // as written
        {RotateMode::Full, 0.0f, 720.0f, 0.0f},    // two turns: half way is one full turn
        {RotateMode::Shortest, 0.0f, 270.0f, 315.0f},
    };
    for (const auto& c : cases) {
        Transform& t = MakeTransform();
        t.SetEulerAngles({0, c.fromY, 0});
        // Linear makes half the time half the arc. From 350 to 10 the short way is +20 degrees, so
        // half way is 360, read as 0.
        Tweens::Rotate(t, Vector3{0, c.toY, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
        Run(0.5f);
        const float y = t.EulerAngles().y;
        // Comparing through the angle difference makes 359.99 and 0 near neighbours. A plain
        // comparison would fail at the wrap.
        EXPECT_NEAR(Engine::DeltaAngle(y, c.halfY), 0.0f, 0.05f)
            << "mode " << static_cast<int>(c.mode) << " to " << c.toY;
        Run(0.5f);
        EXPECT_NEAR(Engine::DeltaAngle(t.EulerAngles().y, c.toY), 0.0f, 0.05f);
    }
}

TEST_F(TransformTweens, RotationKeepsTheOtherAxesOfALocalTurn) {
    Transform& t = MakeTransform();
    t.SetLocalEulerAngles({10, 0, 0});
    // x has the same start and end, so any change in it half way would come from the path of the
    // turn.
    Tweens::LocalRotate(t, Vector3{10, 45, 0}, 0.5f, RotateMode::Shortest);
    Run(0.25f);
    EXPECT_NEAR(t.LocalEulerAngles().x, 10.0f, 0.01f);
    Run(0.5f);
    ExpectNear(t.LocalEulerAngles(), {10, 45, 0}, 0.01f);
}

TEST_F(TransformTweens, PunchSwingsOutAndEndsOnTheStart) {
    Transform& t = MakeTransform();
    t.SetLocalScale(Vector3::One());
    Tweens::PunchScale(t, Vector3::One() * 0.5f, 0.5f, 10, 0.0f);
    float biggest = 1.0f, smallest = 1.0f;
    // 32 frames of 1/64 s are the full 0.5 s. Stepping one at a time lets the loop see the
    // extremes between start and end, which a single Run would hide.
    for (int frame = 0; frame < 32; ++frame) {
        tw.Step(1, Frame);
        biggest = std::fmax(biggest, t.LocalScale().x);
        smallest = std::fmin(smallest, t.LocalScale().x);
    }
    EXPECT_GT(biggest, 1.2f);
    EXPECT_GE(smallest, 1.0f - 1e-5f);  // elasticity 0: never back past the start
    ExpectNear(t.LocalScale(), Vector3::One(), 1e-5f);
}

TEST_F(TransformTweens, ShakeStaysWithinItsStrengthAndReturns) {
    // A fixed seed keeps the shake the same from run to run, so the check that it moved cannot
    // fail by chance.
    Random::InitState(7);
    Transform& t = MakeTransform();
    t.SetLocalPosition({1, 2, 3});
    Tweens::ShakePosition(t, 0.5f, Vector3{1, 0, 2}, 10, 90.0f, true);
    bool moved = false;
    for (int frame = 0; frame < 32; ++frame) {
        tw.Step(1, Frame);
        const Vector3 offset = t.LocalPosition() - Vector3{1, 2, 3};
        EXPECT_LE(std::fabs(offset.x), 1.0f + 1e-4f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-5f);  // no strength on y
        EXPECT_LE(std::fabs(offset.z), 2.0f + 1e-4f);
        // The squared length is compared, so 0.01 means at least one frame lies more than 0.1
        // units from the start.
        moved = moved || offset.SqrMagnitude() > 0.01f;
    }
    EXPECT_TRUE(moved);
    ExpectNear(t.LocalPosition(), {1, 2, 3}, 1e-5f);
}

TEST_F(TransformTweens, ShakeIsRepeatableFromTheSameSeed) {
    auto run = [this] {
        // Seeding inside the lambda gives both shakes the same random state to start from. The
        // first shake, 0.5 s long, is still running while the second is measured, so it must not
        // disturb it.
        Random::InitState(42);
        Transform& t = MakeTransform();
        Tweens::ShakeRotation(t, 0.5f, 90.0f, 10, 90.0f, true);
        Run(0.125f);
        return t.LocalRotation();
    };
    const Quaternion a = run();
    const Quaternion b = run();
    EXPECT_EQ(a, b);
    // w is the cosine of half the angle, so this asks for a turn of more than about 1.6 degrees.
    // Without it two unmoved transforms would pass as equal.
    EXPECT_LT(std::fabs(a.w), 0.9999f);  // it did turn
}

TEST_F(TransformTweens, ImageAndMaterialColoursAndFades) {
    SceneObject& object = tw.Create("flash");
    auto& image = object.AddComponent<Image>();
    image.SetColor(Color(1, 0, 0, 0.8f));
    Tweens::Color(image, Color::Clear(), 0.5f).SetEase(Ease::Linear);
    Material material("m", Color::White());
    // Two yoyo loops of 0.5 s: alpha goes 1 to 0 and back to 1, so it is 0.5 after 0.25 s and 1
    // again after one second.
    Tweens::Fade(material, 0.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Run(0.25f);
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-5f);
    EXPECT_NEAR(image.GetColor().a, 0.4f, 1e-5f);
    EXPECT_NEAR(material.GetColor().a, 0.5f, 1e-5f);
    Run(0.75f);
    EXPECT_EQ(image.GetColor(), Color::Clear());
    EXPECT_NEAR(material.GetColor().a, 1.0f, 1e-5f);  // back where it began
    // Compared exactly, because a fade must leave the other channels untouched.
    EXPECT_EQ(material.GetColor().r, 1.0f);
}
