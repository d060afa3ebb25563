// The eight camera behaviours, one scripted step at a time, against values worked out by hand.
// Each test sets the frame delta with one world frame, then calls UpdateCamera with its own dt, so
// the two time bases can differ.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "CameraTestSupport.h"
#include "camera/behaviours/FollowCamera.h"
#include "camera/behaviours/FollowCameraPro.h"
#include "camera/behaviours/FollowCameraProAxis.h"
#include "camera/behaviours/FollowCameraRotation.h"
#include "camera/behaviours/FollowRotatorCamera.h"
#include "camera/behaviours/RotatorCamera.h"
#include "camera/behaviours/SimpleFollow.h"
#include "camera/behaviours/SmoothCameraRotate.h"
#include "platform/math/Quaternion.h"

using CameraTesting::ExpectAnglesNear;
using CameraTesting::ExpectNear;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

// The fixture gives each test its own headless world and a rig of root, pivot and camera, with a
// target beside it. The rig carries no SmoothCamera component, so stepping the world moves nothing
// here; a behaviour acts only when a test calls it. That keeps the frame delta set through
// SetFrameDelta and the dt handed to Run independent, and a wrong time base shows up as a wrong
// number.
class Behaviours : public ::testing::Test {
protected:
    void SetFrameDelta(float dt) { world.Step(1, dt); }
    // Target and pivot go in as pointers because a behaviour may be driven without them, while the
    // rig root is a reference. Tests that leave one out call UpdateCamera directly.
    void Run(BaseCameraState& state, float dt) {
        state.UpdateCamera(&rig.TargetTransform(), rig.RootTransform(), &rig.PivotTransform(), dt);
    }

    // The world must be declared before the rig: members are initialised in this order, the rig
    // creates its objects in the world, and it holds references to them until it is destroyed.
    Testing::TestWorld world;
    CameraTesting::Rig rig{world};
};

// The followers, built with the same follow speed and look speed and an optional look offset.
struct Follower {
    const char* Name;
    // Builds a new behaviour at each call, so nothing a behaviour keeps between steps leaks from
    // one row or case into the next.
    std::function<std::unique_ptr<BaseCameraState>(float followSpeed, float lookSpeed)> Make;
};

// Works for a behaviour with public followSpeed and lookSpeed members. FollowRotatorCamera is set
// up by MakeFollowRotator instead.
template <class T>
std::unique_ptr<BaseCameraState> MakeFollower(float followSpeed, float lookSpeed) {
    auto state = std::make_unique<T>();
    state->followSpeed = followSpeed;
    state->lookSpeed = lookSpeed;
    // A fresh FollowCameraProAxis has an empty mask and would not follow at all, so the three axes
    // are switched on to make it comparable with the others. The test is if constexpr because
    // SetAxis must not be compiled for a T that lacks it.
    if constexpr (std::is_same_v<T, FollowCameraProAxis>) {
        state->SetAxis(FollowCameraProAxis::AxisMask::X | FollowCameraProAxis::AxisMask::Y |
                       FollowCameraProAxis::AxisMask::Z);
    }
    return state;
}
// Has the same signature as MakeFollower so that it fits the table. The look speed is ignored, and
// the spin is set to zero so that only the following remains to be measured.
std::unique_ptr<BaseCameraState> MakeFollowRotator(float followSpeed, float /*lookSpeed*/) {
    auto state = std::make_unique<FollowRotatorCamera>();
    state->followSpeed = followSpeed;
    state->rotateSpeed = 0.0f;
    return state;
}

// A behaviour added here is picked up by the four tests that loop over the table, so it must ease
// both pivot and rig by followSpeed times dt, need target and pivot, and ease the field of view.
// RotatorCamera and SmoothCameraRotate do not fit that contract and have their own tests.
const Follower Followers[] = {
    {"FollowCamera", MakeFollower<FollowCamera>},
    {"FollowCameraPro", MakeFollower<FollowCameraPro>},
    {"FollowCameraProAxis", MakeFollower<FollowCameraProAxis>},
    {"FollowCameraRotation", MakeFollower<FollowCameraRotation>},
    {"SimpleFollow", MakeFollower<SimpleFollow>},
    {"FollowRotatorCamera", MakeFollowRotator},
};

// Each step covers a fraction of the remaining gap, not of the original one: x goes 0 to 4, then 4
// + 0.4 x 6 = 6.4. The pivot eases in local space towards the position offset, the root in world
// space towards the target. Had the follow used the frame delta of 1/60, the first fraction would
// be about 0.067 instead of 0.4.
TEST_F(Behaviours, FollowersSlideThePivotAndTheRigByFollowSpeedTimesDt) {
    SetFrameDelta(1.0f / 60.0f);
    for (const auto& f : Followers) {
        SCOPED_TRACE(f.Name);
        auto state = f.Make(4.0f, 10.0f);
        state->SetPosOffset({0, 5, -10});
        // The rig is shared by the whole loop, so pivot, root and target are put back before each
        // follower.
        rig.PivotTransform().SetLocalPosition(Vector3::Zero());
        rig.RootTransform().SetPosition(Vector3::Zero());
        rig.TargetTransform().SetPosition({10, 0, 20});

        Run(*state, 0.1f);  // fraction 0.4
        ExpectNear(rig.PivotTransform().LocalPosition(), {0, 2, -4});
        ExpectNear(rig.RootTransform().Position(), {4, 0, 8});
        Run(*state, 0.1f);  // 0.4 of what is left
        ExpectNear(rig.PivotTransform().LocalPosition(), {0, 3.2f, -6.4f});
        ExpectNear(rig.RootTransform().Position(), {6.4f, 0, 12.8f});
    }
}

TEST_F(Behaviours, FollowFractionIsClampedToZeroToOne) {
    SetFrameDelta(1.0f / 60.0f);
    // Pivot and Position are the values expected after one step from the origin.
    struct Case {
        float FollowSpeed, Dt;
        Vector3 Pivot, Position;
    };
    const Case cases[] = {
        {5.0f, 0.2f, {0, 5, -10}, {10, 0, 20}},  // product 1: snaps
        {5.0f, 0.5f, {0, 5, -10}, {10, 0, 20}},  // product 2.5: snaps, no overshoot
        {4.0f, 0.0f, {0, 0, 0}, {0, 0, 0}},      // product 0: stays
        {-4.0f, 0.1f, {0, 0, 0}, {0, 0, 0}},     // negative: stays, no step away
    };
    // Each follower runs against each case with a new behaviour and a reset rig, so an earlier
    // snap cannot hide a later failure to stay put.
    for (const auto& f : Followers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(f.Name) + " speed " + std::to_string(c.FollowSpeed) + " dt " +
                         std::to_string(c.Dt));
            auto state = f.Make(c.FollowSpeed, 10.0f);
            state->SetPosOffset({0, 5, -10});
            rig.PivotTransform().SetLocalPosition(Vector3::Zero());
            rig.RootTransform().SetPosition(Vector3::Zero());
            rig.TargetTransform().SetPosition({10, 0, 20});
            Run(*state, c.Dt);
            ExpectNear(rig.PivotTransform().LocalPosition(), c.Pivot);
            ExpectNear(rig.RootTransform().Position(), c.Position);
        }
    }
}

// A missing target or a missing pivot cancels the whole step, not just the half that needs it:
// with a null pivot the rig does not move either. The offset is non-zero so that a pivot step
// would show, as {0, 2, -4} at fraction 0.4.
TEST_F(Behaviours, FollowersNeedTargetAndPivot) {
    SetFrameDelta(0.1f);
    for (const auto& f : Followers) {
        SCOPED_TRACE(f.Name);
        auto state = f.Make(4.0f, 10.0f);
        state->SetPosOffset({0, 5, -10});
        rig.RootTransform().SetPosition({1, 2, 3});
        state->UpdateCamera(nullptr, rig.RootTransform(), &rig.PivotTransform(), 0.1f);
        state->UpdateCamera(&rig.TargetTransform(), rig.RootTransform(), nullptr, 0.1f);
        ExpectNear(rig.RootTransform().Position(), {1, 2, 3});
        ExpectNear(rig.PivotTransform().LocalPosition(), Vector3::Zero());
    }
}

TEST_F(Behaviours, TurningTimeBases) {
    // Frame delta 0.1, dt 0.025, look speed 10: a turn on the frame delta snaps (fraction 1), a turn
    // on dt goes a quarter of the way. The rig stays at the origin (follow speed 0), the target
    // stands at +x facing +x, so every goal is a yaw of 90.
    SetFrameDelta(0.1f);
    // Owns its behaviour through a unique_ptr, so a Case cannot be copied and the loop below has
    // to take it by reference.
    struct Case {
        const char* Name;
        std::unique_ptr<BaseCameraState> State;
        Vector3 LookOffset;
        float ExpectedYaw;
    };
    // The last two rows turn towards the look offset and not towards the target, so the 90 degrees
    // must come from the offset. The expected yaw is 10 x 0.1 = 1, the full 90, on the frame
    // delta, and 10 x 0.025 = 0.25, or 22.5, on dt.
    Case cases[] = {
        {"FollowCamera (frame delta)", MakeFollower<FollowCamera>(0, 10), {0, 0, 0}, 90},
        {"FollowCameraPro (frame delta)", MakeFollower<FollowCameraPro>(0, 10), {0, 0, 0}, 90},
        {"FollowCameraRotation (dt)", MakeFollower<FollowCameraRotation>(0, 10), {0, 0, 0}, 22.5f},
        {"SimpleFollow (dt)", MakeFollower<SimpleFollow>(0, 10), {0, 90, 0}, 22.5f},
        {"FollowCameraProAxis (dt)", MakeFollower<FollowCameraProAxis>(0, 10), {0, 90, 0}, 22.5f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.State->SetLookOffset(c.LookOffset);
        // The previous case left the rig turned; a partial turn only gives 22.5 when it starts
        // from yaw 0.
        rig.RootTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        rig.TargetTransform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
        Run(*c.State, 0.025f);
        ExpectAnglesNear(rig.RootTransform().EulerAngles(), {0, c.ExpectedYaw, 0});
    }
}

TEST_F(Behaviours, LookGoalsDiffer) {
    // The target stands at +x and faces +z; the look offset is a pitch of 20. Everything snaps.
    SetFrameDelta(0.1f);
    struct Case {
        const char* Name;
        std::unique_ptr<BaseCameraState> State;
        Vector3 ExpectedEuler;
    };
    // The look speeds differ so that both time bases reach fraction 1: 10 x 0.1 on the frame delta
    // and 40 x 0.025 on dt.
    Case cases[] = {
        {"FollowCamera looks at the target, offset on top", MakeFollower<FollowCamera>(0, 10), {20, 90, 0}},
        {"FollowCameraPro copies the facing, offset on top", MakeFollower<FollowCameraPro>(0, 10), {20, 0, 0}},
        {"FollowCameraRotation copies the facing only", MakeFollower<FollowCameraRotation>(0, 40), {0, 0, 0}},
        {"SimpleFollow holds the offset", MakeFollower<SimpleFollow>(0, 40), {20, 0, 0}},
        {"FollowCameraProAxis holds the offset", MakeFollower<FollowCameraProAxis>(0, 40), {20, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.State->SetLookOffset({20, 0, 0});
        // Starting at yaw 45 tells a goal of 0 apart from a behaviour that did not turn.
        rig.RootTransform().SetPositionAndRotation(Vector3::Zero(), Quaternion::Euler(0, 45, 0));
        // The target stands 3 units higher than the rig, yet FollowCamera is expected at a pitch
        // of exactly 20, the offset alone. Its look direction is therefore taken on the level,
        // without the height difference.
        rig.TargetTransform().SetPositionAndRotation({10, 3, 0}, Quaternion::Identity());
        Run(*c.State, 0.025f);
        ExpectAnglesNear(rig.RootTransform().EulerAngles(), c.ExpectedEuler);
    }
}

// With no horizontal distance to the target there is no heading to look along, so the yaw of 30
// must survive. The look fraction is 10 x 0.1 = 1, so a made-up heading would show in full.
// Following still runs: 0.4 of 8 is 3.2.
TEST_F(Behaviours, FollowCameraKeepsItsRotationWhenTheTargetIsStraightAboveOrBelow) {
    SetFrameDelta(0.1f);
    auto state = MakeFollower<FollowCamera>(4, 10);
    rig.RootTransform().SetPositionAndRotation({2, 0, 2}, Quaternion::Euler(0, 30, 0));
    rig.TargetTransform().SetPosition({2, 8, 2});
    Run(*state, 0.1f);
    ExpectNear(rig.RootTransform().Position(), {2, 3.2f, 2});
    ExpectAnglesNear(rig.RootTransform().EulerAngles(), {0, 30, 0});
}

TEST_F(Behaviours, ProAxisFollowsOnlyTheMaskedAxes) {
    SetFrameDelta(1.0f / 60.0f);
    using M = FollowCameraProAxis::AxisMask;
    struct Case {
        const char* Name;
        M Mask;
        Vector3 Expected;
    };
    // The gap is 10 on each axis and the fraction is 0.5, so a masked axis gains 5 (1 to 6, 2 to
    // 7, 3 to 8) and an unmasked one keeps its value. M{} is the empty mask.
    const Case cases[] = {
        {"none", M{}, {1, 2, 3}}, {"X", M::X, {6, 2, 3}},           {"Y", M::Y, {1, 7, 3}},
        {"Z", M::Z, {1, 2, 8}},   {"X, Z", M::X | M::Z, {6, 2, 8}}, {"X, Y, Z", M::X | M::Y | M::Z, {6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FollowCameraProAxis state;
        state.followSpeed = 5.0f;
        state.SetAxis(c.Mask);
        rig.RootTransform().SetPosition({1, 2, 3});
        rig.TargetTransform().SetPosition({11, 12, 13});
        Run(state, 0.1f);  // fraction 0.5
        ExpectNear(rig.RootTransform().Position(), c.Expected);
    }
}

// Pitch and yaw advance by different rules: the pitch eases towards its goal, 0 to 15 to 22.5,
// while the yaw grows by a constant degree per step and has no goal.
TEST_F(Behaviours, RotatorPitchesTowardsTheOffsetAndSpinsAtRotateSpeed) {
    SetFrameDelta(0.05f);  // rotate speed 20 -> 1 degree per step
    RotatorCamera state;
    state.rotateSpeed = 20.0f;
    state.angleLerpSpeed = 10.0f;  // x dt 0.05 = half way per step
    state.rotateOffset = {30, 0, 0};
    rig.RootTransform().SetPosition({4, 5, 6});
    rig.TargetTransform().SetPosition({100, 0, 0});  // ignored

    // Null target and pivot are valid here, unlike for the followers, because this behaviour only
    // turns the root.
    state.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.05f);
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {15, 1, 0});
    // The eased pitch is also left in the behaviour's own fields after the step.
    EXPECT_NEAR(state.xValue, 15.0f, 1e-3f);
    ExpectNear(state.offsetLerping, {15, 0, 0});
    state.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.05f);
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {22.5f, 2, 0});
    ExpectNear(rig.RootTransform().Position(), {4, 5, 6});  // no following
}

// The y offset acts as an extra turn per step and not as a goal: 5 + 1 = 6 after one step and 12
// after two. The z offset is set directly, so it stands at 10 after the first step and does not
// add up.
TEST_F(Behaviours, RotatorAddsTheYOffsetAgainAtEveryStep) {
    SetFrameDelta(0.05f);
    RotatorCamera state;
    state.rotateSpeed = 20.0f;
    state.rotateOffset = {0, 5, 10};
    state.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.05f);
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {0, 6, 10});
    state.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.05f);
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {0, 12, 10});
}

TEST_F(Behaviours, RotatorPitchTakesTheShorterWayRound) {
    // Pitched 10 degrees up (reads 350) with a level goal: 355 after a half step, never through 175.
    SetFrameDelta(0.05f);
    RotatorCamera state;
    state.rotateSpeed = 0.0f;
    state.rotateOffset = {0, 0, 0};
    // The step starts from the pitch found on the rig. Easing the raw reading of 350 towards 0
    // would land on 175, so the difference has to be wrapped first.
    rig.RootTransform().SetLocalEulerAngles({-10, 0, 0});
    state.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.05f);
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {-5, 0, 0});

    // A negative pitch goal settles instead of swinging.
    state.rotateOffset = {-20, 0, 0};
    rig.RootTransform().SetLocalEulerAngles({0, 0, 0});
    // Each step halves the gap with the default angleLerpSpeed of 10, so 30 steps leave 20 x
    // 0.5^30, far below the tolerance.
    for (int i = 0; i < 30; ++i) state.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.05f);
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {-20, 0, 0});
}

// One call does both jobs: the rig moves 0.2 x 10 = 2 along z, the pivot covers 0.2 of {0, 3, -6},
// and the same root gets pitch 25 and yaw 2.
TEST_F(Behaviours, FollowRotatorFollowsAndSpins) {
    SetFrameDelta(0.05f);
    FollowRotatorCamera state;
    state.followSpeed = 4.0f;
    state.rotateSpeed = 40.0f;     // 2 degrees per step
    state.angleLerpSpeed = 20.0f;  // snaps the pitch
    state.rotateOffset = {25, 0, 0};
    state.SetPosOffset({0, 3, -6});
    rig.TargetTransform().SetPosition({0, 0, 10});
    Run(state, 0.05f);  // follow fraction 0.2
    ExpectNear(rig.RootTransform().Position(), {0, 0, 2});
    ExpectNear(rig.PivotTransform().LocalPosition(), {0, 0.6f, -1.2f});
    ExpectAnglesNear(rig.RootTransform().LocalEulerAngles(), {25, 2, 0});
}

TEST_F(Behaviours, SmoothCameraRotateOrbitsBehindTheShorterWay) {
    // Target heading 350, rig heading 10: the heading moves -20 x 0.3 to 4 (through 0, not 180).
    SetFrameDelta(0.1f);
    // The hand-worked numbers below rest on these defaults, so changing one changes the expected
    // values.
    SmoothCameraRotate state;  // distance 10, height 5, heightDamping 2, rotationDamping 3
    rig.TargetTransform().SetPositionAndRotation({0, 0, 0}, Quaternion::Euler(0, 350, 0));
    rig.RootTransform().SetPositionAndRotation({0, 0, -10}, Quaternion::Euler(0, 10, 0));
    rig.PivotTransform().SetLocalPosition({1, 1, 1});

    // A dt of 0 with a frame delta of 0.1 shows that the damping runs on the frame delta; on dt
    // nothing would be eased.
    state.UpdateCamera(&rig.TargetTransform(), rig.RootTransform(), &rig.PivotTransform(), 0.0f);  // dt unused
    const float yaw = 4.0f * Engine::DegToRad;
    ExpectNear(rig.RootTransform().Position(),
               {-10 * std::sin(yaw), 1.0f, -10 * std::cos(yaw)});  // height 0 -> 5 by 0.2
    // Only the yaw is compared as an angle, since the rig also pitches down at the target. The
    // check of Forward covers the full direction: the target is at the origin, so it must point
    // along the negated position.
    const Vector3 euler = rig.RootTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 4.0f, 1e-3f);
    ExpectNear(rig.RootTransform().Forward(), (Vector3::Zero() - rig.RootTransform().Position()).Normalized());
    ExpectNear(rig.PivotTransform().LocalPosition(), {1, 1, 1});  // no pivot step
    EXPECT_EQ(rig.View.FieldOfView, 60.0f);
}

TEST_F(Behaviours, SmoothCameraRotateWithoutTargetDoesNothing) {
    SetFrameDelta(0.1f);
    SmoothCameraRotate state;
    rig.RootTransform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 10, 0));
    state.UpdateCamera(nullptr, rig.RootTransform(), &rig.PivotTransform(), 0.1f);
    ExpectNear(rig.RootTransform().Position(), {1, 2, 3});
    ExpectAnglesNear(rig.RootTransform().EulerAngles(), {0, 10, 0});
}

// The fraction is 2 x 0.1 = 0.2 of a gap of 30, giving 66.
TEST_F(Behaviours, EveryBehaviourButTheOrbitEasesTheFieldOfView) {
    SetFrameDelta(0.1f);
    for (const auto& f : Followers) {
        SCOPED_TRACE(f.Name);
        auto state = f.Make(1.0f, 1.0f);
        state->changeFOV = true;
        state->targetFOV = 90.0f;
        state->fOVChangeSpeed = 2.0f;  // x 0.1: a fifth of the gap
        // The camera is shared between the followers, so its field of view goes back to 60 each
        // time.
        rig.View.FieldOfView = 60.0f;
        Run(*state, 0.1f);
        EXPECT_NEAR(rig.View.FieldOfView, 66.0f, 1e-3f);
    }
    // The goal is not set here, so 66 also depends on a default targetFOV of 90. With no pivot
    // passed, the camera has to be found from the root.
    RotatorCamera rotator;
    rotator.changeFOV = true;
    rotator.fOVChangeSpeed = 2.0f;
    rig.View.FieldOfView = 60.0f;
    rotator.UpdateCamera(nullptr, rig.RootTransform(), nullptr, 0.1f);
    EXPECT_NEAR(rig.View.FieldOfView, 66.0f, 1e-3f);
}

// Needs no world, so it is a plain TEST. Other tests here count on several of these defaults, such
// as angleLerpSpeed and the orbit's distance and dampings.
TEST(BehaviourDefaults, FreshAssetsCarryTheAuthoringDefaults) {
    FollowCamera follow;
    EXPECT_EQ(follow.developerNote, "Follow Target and Look At given offset by offset");
    EXPECT_EQ(follow.followSpeed, 4.0f);
    EXPECT_EQ(follow.lookSpeed, 10.0f);
    EXPECT_EQ(follow.deafultFOV, 60.0f);
    EXPECT_FALSE(follow.changeFOV);
    EXPECT_EQ(follow.targetFOV, 90.0f);
    EXPECT_EQ(follow.fOVChangeSpeed, 0.25f);
    EXPECT_EQ(follow.defaultFOVChangeSpeed, 1.0f);
    EXPECT_EQ(follow.PosOffset(), Vector3::Zero());
    // The empty mask means that a new asset follows on no axis until one is chosen.
    FollowCameraProAxis axis;
    EXPECT_EQ(axis.GetAxis(), FollowCameraProAxis::AxisMask{});
    RotatorCamera rotator;
    EXPECT_EQ(rotator.rotateSpeed, 1.0f);
    EXPECT_EQ(rotator.angleLerpSpeed, 10.0f);
    SmoothCameraRotate orbit;
    EXPECT_EQ(orbit.distance, 10.0f);
    EXPECT_EQ(orbit.height, 5.0f);
    EXPECT_EQ(orbit.heightDamping, 2.0f);
    EXPECT_EQ(orbit.rotationDamping, 3.0f);
}

}  // namespace
