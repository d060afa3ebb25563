// The camera rig: which loop drives it and with which time step, the state table, the state-change
// subscription, the target search, and the field-of-view easing of the behaviour base.
#include "camera/SmoothCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CameraTestSupport.h"
#include "camera/behaviours/SimpleFollow.h"
#include "gameplay/player/PlayerMovement.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using CameraTesting::ExpectNear;
using Engine::Vector3;

namespace {

// Counts Update calls; made after the rig, so its Update runs after the rig's.
struct UpdateCounter : Engine::Component {
    int Updates = 0;
    void Update() override { ++Updates; }
};

// Records every step it is asked for.
struct ProbeState : BaseCameraState {
    struct Call {
        float Dt;
        bool InPhysicsStep;
        int OtherUpdatesSoFar;
        Engine::Transform* Target;
        Engine::Transform* Camera;
        Engine::Transform* Pivot;
    };
    std::vector<Call> Calls;
    UpdateCounter* Counter = nullptr;
    int Gizmos = 0;

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override {
        const bool inStep = camera.Owner().GetWorld()->GetTime().InFixedStep();
        Calls.push_back({deltaTime, inStep, Counter ? Counter->Updates : -1, target, &camera, pivot});
    }
    void OnDrawGizmos() override { ++Gizmos; }
};

class RigTest : public ::testing::Test {
protected:
    RigTest() {
        smooth.pivot = &rig.PivotTransform();
        smooth.targetTag = "Player";
        smooth.cameraState = &probe;
    }

    Testing::TestWorld world;
    CameraTesting::Rig rig{world};
    SmoothCamera& smooth = rig.Root.AddComponent<SmoothCamera>();
    ProbeState probe;
};

TEST_F(RigTest, HandsTargetRigAndPivotToTheCurrentBehaviour) {
    world.Step(1, 0.05f);
    ASSERT_EQ(probe.Calls.size(), 1u);
    EXPECT_EQ(probe.Calls[0].Target, &rig.TargetTransform());  // found by tag on the first frame
    EXPECT_EQ(probe.Calls[0].Camera, &rig.RootTransform());
    EXPECT_EQ(probe.Calls[0].Pivot, &rig.PivotTransform());
}

TEST_F(RigTest, UpdateTypeChoosesTheLoopAndTheTimeStep) {
    struct Case {
        const char* Name;
        SmoothCamera::UpdateType Type;
        size_t CallsPerFrame;  // 0.04 s frames hold two 0.02 s physics steps
        float Dt;
        bool InPhysicsStep;
        int OtherUpdatesSoFar;  // counter updates already run in this frame when the rig is driven
    };
    const Case cases[] = {
        {"Update", SmoothCamera::UpdateType::Update, 1, 0.04f, false, 0},
        {"FixedUpdate", SmoothCamera::UpdateType::FixedUpdate, 2, 0.02f, true, 0},
        {"LateUpdate", SmoothCamera::UpdateType::LateUpdate, 1, 0.04f, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TestWorld w;
        CameraTesting::Rig r(w);
        auto& cam = r.Root.AddComponent<SmoothCamera>();
        cam.updateType = c.Type;
        ProbeState state;
        cam.cameraState = &state;
        auto& counter = w.Create("Counter").AddComponent<UpdateCounter>();
        state.Counter = &counter;
        w.Step(1, 0.04f);  // starts; physics steps run before Start, so none reach the rig yet
        counter.Updates = 0;
        state.Calls.clear();
        w.Step(1, 0.04f);
        ASSERT_EQ(state.Calls.size(), c.CallsPerFrame);
        for (const auto& call : state.Calls) {
            EXPECT_FLOAT_EQ(call.Dt, c.Dt);
            EXPECT_EQ(call.InPhysicsStep, c.InPhysicsStep);
            EXPECT_EQ(call.OtherUpdatesSoFar, c.OtherUpdatesSoFar);
        }
    }
}

TEST_F(RigTest, StateTableLastMatchWinsAndNoMatchKeepsTheCurrentBehaviour) {
    ProbeState a, b, c, initial;
    struct Case {
        const char* Name;
        std::vector<CameraStateInfo> Table;
        PlayerState State;
        BaseCameraState* Expected;
    };
    const Case cases[] = {
        {"single match", {{&a, PlayerState::Running}, {&b, PlayerState::Fail}}, PlayerState::Fail, &b},
        {"two rows for one state: the later wins",
         {{&a, PlayerState::Running}, {&b, PlayerState::Fail}, {&c, PlayerState::Running}},
         PlayerState::Running,
         &c},
        {"no match keeps the current", {{&a, PlayerState::Running}}, PlayerState::Complete, &initial},
        {"empty table ignores state changes", {}, PlayerState::Running, &initial},
        {"a matching row without behaviour clears it", {{nullptr, PlayerState::Falling}}, PlayerState::Falling, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        smooth.cameraStates = row.Table;
        smooth.cameraState = &initial;
        smooth.OnStateChange(row.State);
        EXPECT_EQ(smooth.cameraState.Get(), row.Expected);
    }
}

TEST_F(RigTest, FollowsPlayerStateChangesOnceStartedAndStopsWhenDestroyed) {
    ProbeState running, fail;
    smooth.cameraStates = {{&running, PlayerState::Running}, {&fail, PlayerState::Fail}};
    auto& player = world.Create("Mover").AddComponent<PlayerMovement>();
    const size_t before = PlayerMovement::OnPlayerStateChange.Count();

    player.SetPlayerState(PlayerState::Running);  // not started yet: not listening
    EXPECT_EQ(smooth.cameraState.Get(), &probe);

    world.Step();
    EXPECT_EQ(PlayerMovement::OnPlayerStateChange.Count(), before + 1);
    player.SetPlayerState(PlayerState::Running);
    EXPECT_EQ(smooth.cameraState.Get(), &running);
    player.SetPlayerState(PlayerState::Fail);
    EXPECT_EQ(smooth.cameraState.Get(), &fail);

    world.World().Destroy(rig.Root);
    world.Step();
    EXPECT_EQ(PlayerMovement::OnPlayerStateChange.Count(), before);
    player.SetPlayerState(PlayerState::Running);  // nobody left to call; must not touch the dead rig
}

TEST_F(RigTest, TargetSearchByTag) {
    Engine::LogCapture log;
    {
        // No object carries the tag: the authored target stays and the rig says why it may not follow.
        Testing::TestWorld w;
        CameraTesting::Rig r(w);
        r.Target.Tag = "Untagged";
        auto& authored = w.Create("Authored").GetTransform();
        auto& cam = r.Root.AddComponent<SmoothCamera>();
        cam.targetTag = "Player";
        cam.target = &authored;
        ProbeState state;
        cam.cameraState = &state;
        w.Step();
        EXPECT_EQ(cam.target.Get(), &authored);
        EXPECT_TRUE(log.Contains("Player"));
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    }
    {
        // autoFindPlayer off: the authored target is kept even when the tag exists.
        Testing::TestWorld w;
        CameraTesting::Rig r(w);
        auto& authored = w.Create("Authored").GetTransform();
        auto& cam = r.Root.AddComponent<SmoothCamera>();
        cam.autoFindPlayer = false;
        cam.targetTag = "Player";
        cam.target = &authored;
        ProbeState state;
        cam.cameraState = &state;
        w.Step();
        EXPECT_EQ(cam.target.Get(), &authored);
    }
}

TEST_F(RigTest, MissingBehaviourIsReportedOnceAndNothingRuns) {
    Engine::LogCapture log;
    smooth.cameraState = nullptr;
    world.Step(3);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    smooth.cameraState = &probe;
    world.Step();
    EXPECT_EQ(probe.Calls.size(), 1u);
}

TEST_F(RigTest, AssignedBehaviourIsUsedFromTheNextTick) {
    world.Step();
    ProbeState other;
    smooth.cameraState = &other;  // as the arcade manager does
    world.Step();
    EXPECT_EQ(probe.Calls.size(), 1u);
    EXPECT_EQ(other.Calls.size(), 1u);
    smooth.OnDrawGizmosSelected();
    EXPECT_EQ(other.Gizmos, 1);
}

TEST_F(RigTest, FixedUpdateRigMovesByTheStepButEasesTheFieldOfViewByTheFrame) {
    // 0.04 s frames, two 0.02 s steps each. Follow speed 5: a tenth of the way per step (not a fifth).
    // Field-of-view rate 2.5: a tenth of the gap per step (by the 0.04 s frame, not 0.02 s).
    SimpleFollow follow;
    follow.followSpeed = 5.0f;
    follow.changeFOV = true;
    follow.targetFOV = 90.0f;
    follow.fOVChangeSpeed = 2.5f;
    smooth.updateType = SmoothCamera::UpdateType::FixedUpdate;
    smooth.cameraState = &follow;
    rig.TargetTransform().SetPosition({10, 0, 0});
    world.Step(1, 0.04f);  // start
    world.Step(1, 0.04f);
    ExpectNear(rig.RootTransform().Position(), {10 * (1 - 0.9f * 0.9f), 0, 0});
    EXPECT_NEAR(rig.View.FieldOfView, 90 - 30 * 0.9f * 0.9f, 1e-3f);
    EXPECT_NEAR(follow.CurrentFOV(), rig.View.FieldOfView, 1e-6f);
}

// Field-of-view easing of the behaviour base.
class FieldOfView : public ::testing::Test {
protected:
    Testing::TestWorld world;
    CameraTesting::Rig rig{world};
    SimpleFollow state;
};

TEST_F(FieldOfView, EasesTowardsTheChosenGoalAtItsRate) {
    struct Case {
        const char* Name;
        bool ChangeFov;
        float Rate;  // fOVChangeSpeed or defaultFOVChangeSpeed, whichever applies
        float FrameDelta;
        float Start, Expected;
    };
    const Case cases[] = {
        {"target at 0.25/s, 60 fps: about 0.4 % of the gap", true, 0.25f, 1.0f / 60, 60, 60 + 30 * 0.25f / 60},
        {"rate x delta of 1 or more reaches the goal", true, 5.0f, 0.25f, 60, 90},
        {"default goal", false, 1.0f, 0.1f, 90, 87},
        {"negative rate holds", true, -1.0f, 0.1f, 70, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        state.changeFOV = c.ChangeFov;
        state.fOVChangeSpeed = c.Rate;
        state.defaultFOVChangeSpeed = c.Rate;
        rig.View.FieldOfView = c.Start;
        world.Step(1, c.FrameDelta);
        state.UpdateFOV(rig.RootTransform());
        EXPECT_NEAR(rig.View.FieldOfView, c.Expected, 1e-4f);
        EXPECT_NEAR(state.CurrentFOV(), c.Expected, 1e-4f);
    }
}

TEST_F(FieldOfView, FindsTheCameraAgainAfterItWasDestroyed) {
    world.Step(1, 0.1f);
    state.changeFOV = true;
    state.fOVChangeSpeed = 10.0f;  // snaps
    state.UpdateFOV(rig.RootTransform());
    EXPECT_EQ(state.CachedCamera(), &rig.View);

    world.World().Destroy(rig.Root);
    world.Step(1, 0.1f);
    EXPECT_EQ(state.CachedCamera(), nullptr);

    CameraTesting::Rig next(world);  // the next scene's rig
    next.View.FieldOfView = 40.0f;
    state.UpdateFOV(next.RootTransform());
    EXPECT_EQ(state.CachedCamera(), &next.View);
    EXPECT_FLOAT_EQ(next.View.FieldOfView, 90.0f);
}

TEST_F(FieldOfView, RigWithoutCameraIsLeftAlone) {
    world.Step(1, 0.1f);
    auto& bare = world.Create("Bare").GetTransform();
    state.UpdateFOV(bare);
    EXPECT_EQ(state.CachedCamera(), nullptr);
    EXPECT_EQ(state.CurrentFOV(), 0.0f);
}

}  // namespace
