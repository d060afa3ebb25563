// Runner input and movement: hold callbacks, swerve deltas, the sideways bound, forward speed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/runner/ForwardMovement.h"
#include "framework/runner/HoldInput.h"
#include "framework/runner/SwerveInput.h"
#include "framework/runner/SwerveMovement.h"
#include "framework/runner/SwerveRotation.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

using namespace Engine;
using namespace Brindle::Scripts;

namespace {

// Builds one frame of pointer input. A touch is written as a frame with held and pressed, further
// frames with held, then one with released. The screen height follows from the width at 9:16, so
// 1242 gives 2208.
InputFrame Pointer(Vector2 position, bool held, bool pressed, bool released, float screenWidth) {
    InputFrame f;
    f.PointerPosition = position;
    f.PointerHeld = held;
    f.PointerPressed = pressed;
    f.PointerReleased = released;
    f.ScreenSize = {screenWidth, screenWidth * 16.0f / 9.0f};
    return f;
}

// One drag and the delta it should produce. The expected value is half the drag, scaled by 1242
// over the screen width: 100 pixels give 50 at width 1242 and 100 at width 621.
struct SwerveCase {
    const char* Name;
    float ScreenWidth;
    float DragPixels;
    float ExpectedDelta;
};

// Carries no state of its own; it ties the parameter type to the test body and to the list of
// cases below.
class SwerveDelta : public testing::TestWithParam<SwerveCase> {};

TEST_P(SwerveDelta, IsNormalisedToTheReferenceWidth) {
    const SwerveCase c = GetParam();
    Testing::TestWorld tw;
    auto& input = tw.Create("Input").AddComponent<InputHelpers::SwerveInput>();
    std::vector<float> deltas;
    // The connection is held in a named local so that it lives to the end of the test, past the
    // steps that deliver the deltas.
    auto connection = input.OnSwerve.Connect([&](Vector2 d) { deltas.push_back(d.x); });
    input.StartDetection();
    tw.Input().Push(Pointer({200, 300}, true, true, false, c.ScreenWidth));
    tw.Input().Push(Pointer({200 + c.DragPixels, 300}, true, false, false, c.ScreenWidth));
    tw.Step(2);
    // Fatal, because both elements are indexed next.
    ASSERT_EQ(deltas.size(), 2u);
    // The touch-down frame has no earlier position to compare with, so it reports 0.
    EXPECT_FLOAT_EQ(deltas[0], 0.0f);
    EXPECT_FLOAT_EQ(deltas[1], c.ExpectedDelta);
}

// The last argument turns each case's Name into the test's suffix, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Runner, SwerveDelta,
                         testing::Values(SwerveCase{"ReferenceScreen", 1242, 100, 50},
                                         SwerveCase{"HalfWidthScreen", 621, 100, 100},
                                         SwerveCase{"LeftDrag", 1242, -60, -30}),
                         [](const testing::TestParamInfo<SwerveCase>& param) { return std::string(param.param.Name); });

// Six frames go in and six deltas are expected, one for each frame, with or without a touch.
// Between touches the pointer moves from 140 to 900, which would be a delta of 380 if the new
// touch were compared with the old position.
TEST(SwerveInputTest, TouchDownReportsTheLastDeltaNotAJumpAndReleaseZeroesIt) {
    Testing::TestWorld tw;
    auto& input = tw.Create("Input").AddComponent<InputHelpers::SwerveInput>();
    std::vector<float> deltas;
    auto connection = input.OnSwerve.Connect([&](Vector2 d) { deltas.push_back(d.x); });
    input.StartDetection();
    tw.Input().Push(Pointer({100, 0}, true, true, false, 1242));
    tw.Input().Push(Pointer({140, 0}, true, false, false, 1242));   // +20
    tw.Input().Push(Pointer({140, 0}, false, false, true, 1242));   // release: 0
    tw.Input().Push(Pointer({900, 0}, false, false, false, 1242));  // no touch: last delta (0)
    tw.Input().Push(Pointer({900, 0}, true, true, false, 1242));    // far away: no jump
    tw.Input().Push(Pointer({910, 0}, true, false, false, 1242));   // +5
    tw.Step(6);
    EXPECT_EQ(deltas, (std::vector<float>{0, 20, 0, 0, 0, 5}));

    // With detection stopped, the frame pushed next must add no seventh delta, and the stored last
    // delta is back at zero.
    input.StopDetection();
    tw.Input().Push(Pointer({1000, 0}, true, false, false, 1242));
    tw.Step(1);
    EXPECT_EQ(deltas.size(), 6u);
    EXPECT_EQ(input.LastDelta(), Vector2{});
}

// The hold callbacks as letters: S start, H held, E end.
struct HoldLetters {
    // Declared before the connections, so the string exists before the first callback can append
    // to it and is destroyed after them.
    std::string Log;
    Engine::Connection Start, Held, End;
    // The three callbacks capture this, so the object must stay in place while connected. Tests
    // read the order of events as a string: a tap held for one extra frame gives "SHE".
    explicit HoldLetters(InputHelpers::HoldInput& hold)
        : Start(hold.OnHoldStart.Connect([this] { Log += "S"; })),
          Held(hold.OnHold.Connect([this] { Log += "H"; })),
          End(hold.OnHoldEnd.Connect([this] { Log += "E"; })) {}
};

// Disabling the component mid-hold has to close the hold itself, since a disabled reader will not
// see the finger lift. Enabling it again does not bring detection back.
TEST(HoldInputTest, ADisabledReaderEndsTheHoldOnceAndThenStaysSilent) {
    Testing::TestWorld tw;
    auto& hold = tw.Create("Hold").AddComponent<InputHelpers::HoldInput>();
    HoldLetters letters(hold);
    std::string& log = letters.Log;
    hold.SetDetectionActive(true);
    tw.Input().Push(Pointer({0, 0}, true, true, false, 1242));
    tw.Step(1);
    // The end is expected straight from this call, with no step in between.
    hold.SetEnabled(false);  // finger still down
    EXPECT_EQ(log, "SE");
    EXPECT_FALSE(hold.IsDetectionActive());
    hold.SetDetectionActive(false);  // already off: no second end
    tw.Input().Push(Pointer({0, 0}, true, false, false, 1242));
    tw.Input().Push(Pointer({0, 0}, false, false, true, 1242));
    tw.Step(2);
    EXPECT_EQ(log, "SE");
    hold.SetEnabled(true);  // enabled again, detection stays off until switched on
    tw.Input().Push(Pointer({0, 0}, true, true, false, 1242));
    tw.Step(1);
    EXPECT_EQ(log, "SE");
    // The finger is already down when detection comes on. The next frame is held but not pressed,
    // so it yields an H without a new S.
    hold.SetDetectionActive(true);
    tw.Input().Push(Pointer({0, 0}, true, false, false, 1242));
    tw.Step(1);
    EXPECT_EQ(log, "SEH");
}

// Start, held and end exclude one another within a frame: the press frame gives S without H, and
// the idle frame after the release gives nothing.
TEST(HoldInputTest, OneCallbackPerFrameAndSwitchingOffEndsAHold) {
    Testing::TestWorld tw;
    auto& hold = tw.Create("Hold").AddComponent<InputHelpers::HoldInput>();
    HoldLetters letters(hold);
    std::string& log = letters.Log;
    tw.Step(1);
    EXPECT_EQ(log, "");  // not detecting yet
    hold.SetDetectionActive(true);
    tw.Input().Push(Pointer({0, 0}, true, true, false, 1242));
    tw.Input().Push(Pointer({0, 0}, true, false, false, 1242));
    tw.Input().Push(Pointer({0, 0}, false, false, true, 1242));
    tw.Input().Push(Pointer({0, 0}, false, false, false, 1242));
    tw.Step(4);
    EXPECT_EQ(log, "SHE");
    // The log is emptied so that the second part is judged alone: a press, then detection switched
    // off twice, which must give one E.
    log.clear();
    tw.Input().Push(Pointer({0, 0}, true, true, false, 1242));
    tw.Step(1);
    hold.SetDetectionActive(false);  // finger still down
    hold.SetDetectionActive(false);
    tw.Step(2);
    EXPECT_EQ(log, "SE");
}

// Handles to a runner, its input and its mover, valid as long as the TestWorld that MakeRunner was
// given.
struct Runner {
    SceneObject* Object = nullptr;
    InputHelpers::SwerveInput* Input = nullptr;
    Movement::SwerveMovement* Swerve = nullptr;
};

// Creates the runner below a parent, so that its local position is its position on the track,
// which is the space the bound applies to. It is activated only once the speed, the bound and the
// input are set.
Runner MakeRunner(Testing::TestWorld& tw, float swerveSpeed, float maxX) {
    Runner r;
    SceneObject& parent = tw.Create("Track");
    r.Object = &parent.CreateChild("Runner");
    r.Object->SetActive(false);
    r.Swerve = &r.Object->AddComponent<Movement::SwerveMovement>();
    r.Swerve->AddSwerveInput();
    // AddSwerveInput is what fills SwerveController, so the pointer can be taken only after that
    // call.
    r.Input = r.Swerve->SwerveController.Get();
    r.Swerve->SwerveSpeed = swerveSpeed;
    r.Swerve->MaxXPosition = maxX;
    r.Object->SetActive(true);
    return r;
}

// Invokes the signal directly, so the results depend on the mover alone and no step is needed.
TEST(SwerveMovementTest, StopsExactlyOnTheBound) {
    Testing::TestWorld tw;
    // The step is delta times speed divided by 60: 1 x 30 / 60 = 0.5. From 3.9 that would lead to
    // 4.4, and the bound cuts it to 4.
    Runner r = MakeRunner(tw, 30.0f, 4.0f);  // a delta of 1 moves 0.5 per step
    r.Object->GetTransform().SetLocalPosition({3.9f, 0, 2});
    r.Input->OnSwerve.Invoke({1, 0});
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().x, 4.0f);
    r.Input->OnSwerve.Invoke({1, 0});
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().x, 4.0f);
    r.Input->OnSwerve.Invoke({-20, 0});  // -10 would pass the other bound
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().x, -4.0f);
    // The start value of z is kept: clamping x must not disturb the other axes.
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().z, 2.0f);

    r.Swerve->Boundaries = false;
    // With the bound off, the same swerve of -20 is applied in full: -4 - 10 = -14.
    r.Input->OnSwerve.Invoke({-20, 0});
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().x, -14.0f);
}

TEST(SwerveMovementTest, TheBoundHoldsForATurnedRunnerInItsParentsSpace) {
    Testing::TestWorld tw;
    // A speed of 60 cancels the division by 60, so a delta of 1 moves exactly 1 unit.
    Runner r = MakeRunner(tw, 60.0f, 4.0f);
    // Turned 60 degrees: its right direction is only half along the track's x axis.
    r.Object->GetTransform().SetLocalRotation(Quaternion::Euler(0, 60, 0));
    r.Input->OnSwerve.Invoke({10, 0});  // 10 units along its right: 5 along x, past the bound
    EXPECT_NEAR(r.Object->GetTransform().LocalPosition().x, 4.0f, 1e-5f);
}

TEST(SwerveMovementTest, ATurnedRunnerStepsFreelyInsideTheBound) {
    Testing::TestWorld tw;
    Runner r = MakeRunner(tw, 60.0f, 4.0f);
    r.Object->GetTransform().SetLocalRotation(Quaternion::Euler(0, 60, 0));
    // 6 units along its right: 3 along x (inside the bound), though 6 alone would be past it.
    r.Input->OnSwerve.Invoke({6, 0});
    EXPECT_NEAR(r.Object->GetTransform().LocalPosition().x, 3.0f, 1e-5f);
    // The rest of the step goes along z: 6 x sin 60 is about 5.196, negative because a turn to the
    // right points the runner's right side backwards. The bound is tested on the resulting x and
    // not on the length of the step.
    EXPECT_NEAR(r.Object->GetTransform().LocalPosition().z, -6.0f * std::sqrt(3.0f) / 2.0f, 1e-4f);
}

// The step for a given delta must not depend on the frame time. If it did, the same drag would
// carry the runner a different distance at 30, 60 and 120 frames a second.
TEST(SwerveMovementTest, FollowsTheFingerWhateverTheFrameRate) {
    auto run = [](float dt, int frames) {
        Testing::TestWorld tw;
        // The bound of 100 is far beyond the 5 units expected, so clamping cannot hide a
        // difference between the runs.
        Runner r = MakeRunner(tw, 1.0f, 100.0f);
        r.Input->StartDetection();
        tw.Input().Push(Pointer({0, 0}, true, true, false, 1242));
        // The same 600-pixel drag spread over the frames of one second.
        for (int i = 1; i <= frames; ++i) {
            tw.Input().Push(
                Pointer({600.0f * static_cast<float>(i) / static_cast<float>(frames), 0}, true, false, false, 1242));
        }
        tw.Input().Push(Pointer({600, 0}, false, false, true, 1242));
        // One step for the press, one for each drag frame and one for the release.
        tw.Step(frames + 2, dt);
        return r.Object->GetTransform().LocalPosition().x;
    };
    const float at60 = run(1.0f / 60.0f, 60);
    // 600 pixels at the reference width add up to a delta of 300, and 300 x 1 / 60 is 5 units.
    EXPECT_NEAR(at60, 600.0f * 0.5f / 60.0f, 1e-3f);
    EXPECT_NEAR(run(1.0f / 30.0f, 30), at60, 1e-3f);
    EXPECT_NEAR(run(1.0f / 120.0f, 120), at60, 1e-3f);
}

// Disabling must drop the subscription and enabling must restore exactly one. A second one would
// move the runner by 2 in the last check.
TEST(SwerveMovementTest, ADisabledResponderNoLongerMoves) {
    Testing::TestWorld tw;
    Runner r = MakeRunner(tw, 60.0f, 4.0f);
    r.Swerve->SetEnabled(false);
    r.Input->OnSwerve.Invoke({1, 0});
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().x, 0.0f);
    r.Swerve->SetEnabled(true);
    r.Input->OnSwerve.Invoke({1, 0});
    EXPECT_FLOAT_EQ(r.Object->GetTransform().LocalPosition().x, 1.0f);  // subscribed once again, not twice
}

TEST(SwerveRotationTest, TurnsAndSpringsBackToStraightAhead) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Runner");
    o.SetActive(false);
    auto& input = o.AddComponent<InputHelpers::SwerveInput>();
    auto& rotation = o.AddComponent<Movement::SwerveRotation>();
    // The input is assigned while the object is inactive, so it is there when the component is
    // activated.
    rotation.SwerveController = &input;
    rotation.RotationFactor = 2.0f;
    // With no spring back, the whole turn stays visible: 10 x 2 = 20 degrees.
    rotation.DampenSpeed = 0.0f;
    o.SetActive(true);
    input.OnSwerve.Invoke({10, 0});
    EXPECT_NEAR(o.GetTransform().EulerAngles().y, 20.0f, 1e-3f);
    rotation.DampenSpeed = 1000.0f;  // snaps fully
    tw.Step(1);
    // A zero swerve adds no turn of its own, so any change of angle comes from the return to
    // straight ahead.
    input.OnSwerve.Invoke({0, 0});
    EXPECT_NEAR(Quaternion::Angle(o.GetTransform().Rotation(), Quaternion::Identity()), 0.0f, 1e-3f);
}

// Covers the mover at rest, at full speed, and restarted while it is still stopping.
TEST(ForwardMovementTest, MovesAlongItsFacingAndEasesItsSpeed) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Runner");
    o.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    auto& move = o.AddComponent<Movement::ForwardMovement>();
    // A new mover waits for StartMovement, so ten steps leave it at the origin.
    tw.Step(10);
    EXPECT_EQ(o.GetTransform().Position(), Vector3{});
    move.StartMovement();
    // A full second, twice the time the speed needs to build up, so the speed has settled at 10.
    tw.Step(60);
    EXPECT_TRUE(move.IsMoving());
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 10.0f);
    EXPECT_GT(o.GetTransform().Position().x, 5.0f);
    EXPECT_NEAR(o.GetTransform().Position().z, 0.0f, 1e-4f);

    move.StopMovement();
    tw.Step(15);  // a quarter second into the stop
    EXPECT_TRUE(move.IsMoving());
    // Starting again must drop the stop in progress. If its completion still arrived, the mover
    // would be marked as stopped a moment after the restart.
    move.StartMovement();  // the stop's completion never comes
    tw.Step(60);
    EXPECT_TRUE(move.IsMoving());
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 10.0f);
}

TEST(ForwardMovementTest, EachSpeedChangeTakesHalfASecondOnTheDefaultEase) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Runner");
    auto& move = o.AddComponent<Movement::ForwardMovement>();
    move.StartMovement();
    tw.Step(15);  // a quarter second: OutQuad is three quarters of the way
    // OutQuad at half time is 1 - 0.5 x 0.5 = 0.75, so a quarter second brings the speed to 7.5 of
    // 10.
    EXPECT_NEAR(move.CurrentSpeed(), 7.5f, 1e-3f);
    tw.Step(14);
    // 29 steps are just short of half a second, so the speed must still be below its target; the
    // 30th step completes it.
    EXPECT_LT(move.CurrentSpeed(), 10.0f);
    tw.Step(1);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 10.0f);
    move.SetSpeedMultiplier(3.0f);
    tw.Step(15);
    // The change eases from the present speed, not from 0: 10 plus three quarters of the 20 still
    // to gain is 25.
    EXPECT_NEAR(move.CurrentSpeed(), 10.0f + 20.0f * 0.75f, 1e-3f);
    tw.Step(15);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 30.0f);
}

// A stopped mover has speed 0: a multiplier set then is kept for the next start, which still
// accelerates over half a second.
TEST(ForwardMovementTest, AMultiplierSetWhileStoppedWaitsForTheNextStart) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Runner");
    auto& move = o.AddComponent<Movement::ForwardMovement>();
    // The multiplier has no visible effect until the start, when the target becomes 10 x 2 = 20
    // and a quarter second gives 15.
    move.SetSpeedMultiplier(2.0f);
    tw.Step(60);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 0.0f);
    EXPECT_EQ(o.GetTransform().Position(), Vector3{});
    move.StartMovement();
    tw.Step(15);
    EXPECT_NEAR(move.CurrentSpeed(), 15.0f, 1e-3f);
    tw.Step(15);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 20.0f);
}

// Disabling in the middle of a change jumps to that change's end: a stop ends at rest, a speed-up
// ends at full speed. The same state must be found when the component is enabled again.
TEST(ForwardMovementTest, DisabledDuringASpeedChangeItEndsThatChange) {
    struct Case {
        const char* Name;
        bool Stop;
        bool WantMoving;
        float WantSpeed;
    };
    for (const Case& c : {Case{"during a stop", true, false, 0.0f}, Case{"while speeding up", false, true, 10.0f}}) {
        Testing::TestWorld tw;
        SceneObject& o = tw.Create("Runner");
        auto& move = o.AddComponent<Movement::ForwardMovement>();
        move.StartMovement();
        // The stop case first needs a full second to reach its speed. The other case stays at 10
        // steps so that, with the 10 that follow, it is only 20 steps into the 30-step speed-up.
        tw.Step(c.Stop ? 60 : 10);
        if (c.Stop) move.StopMovement();
        tw.Step(10);
        move.SetEnabled(false);
        tw.Step(30);
        move.SetEnabled(true);
        // Checked before another step runs, so the values are those left behind by the disabling
        // and not the result of a resumed change.
        EXPECT_EQ(move.IsMoving(), c.WantMoving) << c.Name;
        EXPECT_FLOAT_EQ(move.CurrentSpeed(), c.WantSpeed) << c.Name;
        const Vector3 at = o.GetTransform().Position();
        tw.Step(30);
        if (!c.WantMoving) {
            EXPECT_EQ(o.GetTransform().Position(), at) << c.Name << ": no creeping on";
        }
        move.SetSpeedMultiplier(2.0f);
        // Needed by the case that ended at rest. The other one is already moving and must arrive
        // at the same speed of 20.
        move.StartMovement();
        // One step more than the half second a change takes.
        tw.Step(31);
        EXPECT_FLOAT_EQ(move.CurrentSpeed(), 20.0f) << c.Name << ": the multiplier is heard again";
    }
}

// Changing the multiplier during a stop must store it without starting a speed change of its own,
// which would replace the stop and leave the mover running.
TEST(ForwardMovementTest, ASpeedChangeDuringAStopLetsTheStopComplete) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Runner");
    auto& move = o.AddComponent<Movement::ForwardMovement>();
    move.StartMovement();
    tw.Step(60);
    move.StopMovement();
    tw.Step(10);
    move.SetSpeedMultiplier(2.0f);
    tw.Step(60);
    EXPECT_FALSE(move.IsMoving());
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 0.0f);
    move.StartMovement();
    tw.Step(60);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 20.0f);  // the stored multiplier applies
    // Multipliers apply to the base speed of 10 and do not build on each other: 0.5 after 2 gives
    // 5, not 10.
    move.SetSpeedMultiplier(0.5f);
    tw.Step(60);
    EXPECT_FLOAT_EQ(move.CurrentSpeed(), 5.0f);
}

}  // namespace
