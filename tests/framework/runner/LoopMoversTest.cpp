// Loop movers: start delay, the back-and-forth legs, the kept tilt, the loop callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/runner/LoopMovement.h"
#include "framework/runner/LoopRotation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"
#include "platform/tween/Tweens.h"
#include "support/TestWorld.h"

using namespace Engine;
using Brindle::Scripts::LevelDesign::LoopMovement;
using Brindle::Scripts::LevelDesign::LoopRotation;

namespace {

// Creates a mover with a known timetable: 1 s out, 0.5 s wait, 1 s back, no wait, so 2.5 s or 150
// steps of 1/60 a loop. Its fields are set while the object is inactive, and linear curves make
// the positions in between easy to work out.
LoopMovement& MakeMover(Testing::TestWorld& tw, Vector3 start, bool randomDelay) {
    SceneObject& o = tw.Create("Block");
    o.GetTransform().SetLocalPosition(start);
    o.SetActive(false);
    auto& m = o.AddComponent<LoopMovement>();
    m.MoveVector = {2, 0, 0};
    m.TravelTime = 1.0f;
    m.WaitAfterEnd = 0.5f;
    m.WaitAfterComeBack = 0.0f;
    m.RandomDelay = randomDelay;
    m.TravelCurve = Ease::Linear;
    m.ComeBackCurve = Ease::Linear;
    o.SetActive(true);
    return m;
}

// From x = 1 with a move of 2, the far end is 3. The checks fall at 0.5 s (halfway, 2), 1.25 s
// (waiting, 3), 2.5 s (home, 1) and 3 s (halfway again, 2).
TEST(LoopMovementTest, GoesOutWaitsComesBackAndLoops) {
    Testing::TestWorld tw;
    LoopMovement& m = MakeMover(tw, {1, 0, 0}, false);
    Transform& t = m.GetTransform();
    tw.Step(1, 0.0f);  // first frame: starts at once without a random delay
    EXPECT_TRUE(m.IsRunning());
    tw.Step(30, 1.0f / 60.0f);  // half the outward leg
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-3f);
    tw.Step(30 + 15, 1.0f / 60.0f);  // at the far end, waiting
    EXPECT_NEAR(t.LocalPosition().x, 3.0f, 1e-3f);
    tw.Step(15 + 60, 1.0f / 60.0f);  // back at the start
    EXPECT_NEAR(t.LocalPosition().x, 1.0f, 1e-3f);
    tw.Step(30, 1.0f / 60.0f);  // the next loop
    EXPECT_NEAR(t.LocalPosition().x, 2.0f, 1e-3f);
}

TEST(LoopMovementTest, RandomStartsSpreadOverTheDelayRange) {
    // A fixed seed makes the 40 delays the same on every run, so the spread check cannot fail by
    // chance.
    Random::InitState(7);
    Testing::TestWorld tw;
    std::vector<LoopMovement*> movers;
    for (int i = 0; i < 40; ++i) movers.push_back(&MakeMover(tw, {0, 0, 0}, true));
    // -1 marks a mover not yet seen running. One that never starts keeps it and fails the lower
    // bound below.
    std::vector<float> starts(movers.size(), -1.0f);
    for (int frame = 0; frame <= 70; ++frame) {
        tw.Step(1, 1.0f / 60.0f);
        for (size_t i = 0; i < movers.size(); ++i) {
            // Records the first running frame only; frame 12, for example, is stored as 0.2 s.
            if (starts[i] < 0.0f && movers[i]->IsRunning()) starts[i] = static_cast<float>(frame) / 60.0f;
        }
    }
    const auto [lo, hi] = std::minmax_element(starts.begin(), starts.end());
    // The bounds allow for starts being noticed in whole frames of about 0.017 s.
    EXPECT_GE(*lo, 0.19f);
    EXPECT_LE(*hi, 1.02f);
    EXPECT_GT(*hi - *lo, 0.4f);  // out of step
}

TEST(LoopMovementTest, ALoopWithNoLengthDoesNotStartAndADestroyedPropStops) {
    Testing::TestWorld tw;
    LogCapture log;
    LoopMovement& still = MakeMover(tw, {0, 0, 0}, false);
    // MakeMover already left the second wait at 0, so clearing these two brings the loop's length
    // to 0. They are changed after activation but before the first step, which is when the mover
    // would start.
    still.TravelTime = 0.0f;
    still.WaitAfterEnd = 0.0f;
    tw.Step(2);
    EXPECT_FALSE(still.IsRunning());
    EXPECT_FALSE(log.Lines().empty());

    LoopMovement& moving = MakeMover(tw, {0, 0, 0}, false);
    tw.Step(2);
    ASSERT_TRUE(moving.IsRunning());
    tw.World().Destroy(moving.Owner());
    tw.Step(2);
    // KillAll returns how many tweens it ended. Zero means that destroying the object had already
    // stopped its own.
    EXPECT_FALSE(Tweens::KillAll() > 0);  // nothing left running for the destroyed prop
}

// Samples the angles on every frame, so the 10 degree tilt must hold throughout the swing and not
// just at its ends.
TEST(LoopRotationTest, SwingsAboutItsAxisKeepingTheTiltAndCallsBackEveryLoop) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Gate");
    o.GetTransform().SetEulerAngles({10, 0, 0});
    o.SetActive(false);
    auto& r = o.AddComponent<LoopRotation>();
    r.RotationAxis = LoopRotation::Axis::Y;
    r.BeginAngle = -45.0f;
    r.EndAngle = 45.0f;
    r.TravelTime = 0.5f;
    r.RandomDelay = false;
    r.TravelCurve = Ease::Linear;
    r.ComeBackCurve = Ease::Linear;
    int starts = 0, completes = 0;
    r.OnStartTween.AddListener([&] { ++starts; });
    r.OnCompleteTween.AddListener([&] { ++completes; });
    o.SetActive(true);

    float lowestY = 999, highestY = -999;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 loops of one second
        tw.Step(1, 1.0f / 60.0f);
        const Vector3 e = o.GetTransform().EulerAngles();
        EXPECT_NEAR(e.x, 10.0f, 0.05f) << frame;
        EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 0.05f) << frame;
        // Euler angles read back in the range 0 to 360, so 315 is turned into -45 before the
        // extremes are compared.
        const float y = e.y > 180.0f ? e.y - 360.0f : e.y;
        lowestY = std::min(lowestY, y);
        highestY = std::max(highestY, y);
    }
    EXPECT_NEAR(lowestY, -45.0f, 0.5f);
    EXPECT_NEAR(highestY, 45.0f, 0.5f);
    // Loops begin at 0, 1 and 2 seconds, and the run ends in the middle of the third: three starts
    // but only two completions.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(completes, 2);
}

}  // namespace
