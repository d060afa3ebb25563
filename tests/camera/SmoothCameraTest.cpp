// The camera rig: which loop drives it and with which time step, the state table, the state-change
// subscription, the target search, and the field-of-view easing of the behaviour base.
#include "camera/SmoothCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CameraTestSupport.h"
#include "camera/PlayerStateChannel.h"
#include "camera/behaviours/SimpleFollow.h"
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
        {"a matching row without behaviour clears it",
         {{nullptr, PlayerState::Falling}},
         PlayerState::Falling,
         nullptr},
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
    // The channel the player's movement raises on every state write.
    auto& channel = PlayerStateChannel::Changed;
    const size_t before = channel.Count();

    channel.Invoke(PlayerState::Running);  // not started yet: not listening
    EXPECT_EQ(smooth.cameraState.Get(), &probe);

    world.Step();
    EXPECT_EQ(channel.Count(), before + 1);
    channel.Invoke(PlayerState::Running);
    EXPECT_EQ(smooth.cameraState.Get(), &running);
    channel.Invoke(PlayerState::Fail);
    EXPECT_EQ(smooth.cameraState.Get(), &fail);

    world.World().Destroy(rig.Root);
    world.Step();
    EXPECT_EQ(channel.Count(), before);
    channel.Invoke(PlayerState::Running);  // nobody left to call; must not touch the dead rig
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
    EXPECT_NEAR(smooth.RigState().currentFOV, rig.View.FieldOfView, 1e-6f);
}

// Field-of-view easing of the behaviour base, on a rig that keeps its own camera and field of view.
class FieldOfView : public ::testing::Test {
protected:
    FieldOfView() {
        smooth.autoFindPlayer = false;
        smooth.cameraState = &state;  // no target: the rig's own ticks leave the field of view alone
    }

    Testing::TestWorld world;
    CameraTesting::Rig rig{world};
    SmoothCamera& smooth = rig.Root.AddComponent<SmoothCamera>();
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
        EXPECT_NEAR(smooth.RigState().currentFOV, c.Expected, 1e-4f);
    }
}

TEST_F(FieldOfView, OneBehaviourSharedByTwoRigsEasesEachRigsOwnCamera) {
    // Two rigs, one asset: each rig's camera eases from its own start by the same share of its
    // own gap, and neither rig's field of view is written twice or onto the other's camera.
    CameraTesting::Rig second(world);
    SmoothCamera& secondRig = second.Root.AddComponent<SmoothCamera>();
    for (SmoothCamera* r : {&smooth, &secondRig}) {
        r->updateType = SmoothCamera::UpdateType::Update;
        r->autoFindPlayer = false;
        r->target = &rig.TargetTransform();
        r->cameraState = &state;
    }
    smooth.pivot = &rig.PivotTransform();
    secondRig.pivot = &second.PivotTransform();
    state.changeFOV = true;
    state.targetFOV = 90.0f;
    state.fOVChangeSpeed = 2.0f;  // a fifth of the gap per 0.1 s frame
    rig.View.FieldOfView = 60.0f;
    second.View.FieldOfView = 40.0f;

    world.Step(1, 0.1f);  // start, then the first drive of both rigs
    EXPECT_NEAR(rig.View.FieldOfView, 60 + 30 * 0.2f, 1e-4f);
    EXPECT_NEAR(second.View.FieldOfView, 40 + 50 * 0.2f, 1e-4f);
    world.Step(1, 0.1f);
    EXPECT_NEAR(rig.View.FieldOfView, 90 - 30 * 0.8f * 0.8f, 1e-4f);
    EXPECT_NEAR(second.View.FieldOfView, 90 - 50 * 0.8f * 0.8f, 1e-4f);
    EXPECT_EQ(smooth.RigState().cam.Get(), &rig.View);
    EXPECT_EQ(secondRig.RigState().cam.Get(), &second.View);
    EXPECT_NEAR(secondRig.RigState().currentFOV, second.View.FieldOfView, 1e-6f);
}

TEST_F(FieldOfView, FindsTheCameraAgainAfterItWasDestroyed) {
    world.Step(1, 0.1f);
    state.changeFOV = true;
    state.fOVChangeSpeed = 10.0f;  // snaps
    state.UpdateFOV(rig.RootTransform());
    EXPECT_EQ(smooth.RigState().cam.Get(), &rig.View);

    // The camera object goes (the rig stays): the next step finds the replacement.
    world.World().Destroy(rig.CameraObject);
    world.Step(1, 0.1f);
    EXPECT_EQ(smooth.RigState().cam.Get(), nullptr);
    auto& replacement = rig.Pivot.CreateChild("Camera 2").AddComponent<Engine::Camera>();
    replacement.FieldOfView = 40.0f;
    state.UpdateFOV(rig.RootTransform());
    EXPECT_EQ(smooth.RigState().cam.Get(), &replacement);
    EXPECT_FLOAT_EQ(replacement.FieldOfView, 90.0f);
}

TEST_F(FieldOfView, ATransformWithoutARigStillEasesItsCamera) {
    world.Step(1, 0.1f);
    CameraTesting::Rig bare(world);  // no SmoothCamera: nothing to keep, the camera is looked up
    bare.View.FieldOfView = 40.0f;
    state.changeFOV = true;
    state.fOVChangeSpeed = 10.0f;
    state.UpdateFOV(bare.RootTransform());
    EXPECT_FLOAT_EQ(bare.View.FieldOfView, 90.0f);
    EXPECT_EQ(smooth.RigState().cam.Get(), nullptr) << "another rig's state is not touched";
}

TEST_F(FieldOfView, RigWithoutCameraIsLeftAlone) {
    world.Step(1, 0.1f);
    auto& bare = world.Create("Bare").GetTransform();
    SmoothCamera& bareRig = bare.Owner().AddComponent<SmoothCamera>();
    state.UpdateFOV(bare);
    EXPECT_EQ(bareRig.RigState().cam.Get(), nullptr);
    EXPECT_EQ(bareRig.RigState().currentFOV, 0.0f);
}

}  // namespace
