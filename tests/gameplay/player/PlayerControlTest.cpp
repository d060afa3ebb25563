// Player control: stick to heading and velocity, the touch gate, the animation parameter and the
// state-change event.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/player/AnimationMotor.h"
#include "gameplay/player/PlayerInput.h"
#include "gameplay/player/PlayerMotor.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct Character {
    SceneObject* Object = nullptr;
    PlayerMotor* Motor = nullptr;
    PlayerInput* Input = nullptr;
    Rigidbody* Body = nullptr;
    Animator* Anim = nullptr;
    AnimationMotor* AnimMotor = nullptr;
};

Character MakeCharacter(Testing::TestWorld& tw, float turnSpeed) {
    Character c;
    c.Object = &tw.Create("Player");
    c.Body = &c.Object->AddComponent<Rigidbody>();
    c.Body->SetUseGravity(false);
    c.Object->AddComponent<CapsuleCollider>();
    c.Motor = &c.Object->AddComponent<PlayerMotor>();
    c.Motor->SetTurnSpeed(turnSpeed);
    c.Motor->SetMoveSpeed(100.0f);
    c.Anim = &c.Object->CreateChild("Model").AddComponent<Animator>();
    c.AnimMotor = &c.Object->AddComponent<AnimationMotor>();
    FloatParameter run;
    run._parameterName = "Speed";
    run._smoothTime = 0.1f;
    c.AnimMotor->SetMoveParameter(run);
    c.Input = &c.Object->AddComponent<PlayerInput>();
    return c;
}

void HoldTouch(Testing::TestWorld& tw, int frames) {
    InputFrame f;
    f.PointerHeld = true;
    for (int i = 0; i < frames; ++i) tw.Input().Push(f);
}

float Heading(const Character& c) {
    Vector3 f = c.Object->GetTransform().Forward();
    return std::atan2(f.x, f.z) * Engine::RadToDeg;
}

}  // namespace

TEST(PlayerMotor, StickGivesWorldHeadingAndSpeedFactor) {
    struct Case {
        Vector2 Stick;
        float Heading;
        float SpeedFactor;
    };
    const Case cases[] = {
        {{0, 1}, 0.0f, 1.0f}, {{1, 0}, 90.0f, 1.0f}, {{0, -1}, 180.0f, 1.0f}, {{-0.707f, 0.707f}, -45.0f, 1.414f},
        {{0, 0}, 0.0f, 0.0f},  // touch held, stick centred: no speed, turns to +z
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Stick.x << "," << c.Stick.y);
        Testing::TestWorld tw;
        Character ch = MakeCharacter(tw, 50.0f);  // 50 * 0.02: the turn completes in one step
        ch.Object->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
        tw.Step(1, 0.02f);  // start
        ch.Input->Input = c.Stick;
        HoldTouch(tw, 2);
        tw.Step(2, 0.02f);
        EXPECT_NEAR(std::fabs(Engine::DeltaAngle(Heading(ch), c.Heading)), 0.0f, 0.1f);
        EXPECT_NEAR(PlayerMotor::CalculateDirection(c.Stick.x, c.Stick.y), c.Heading, 0.01f);
        // Speed = MoveSpeed * dt * mass * factor along the heading reached in the step before.
        const float speed = ch.Body->Velocity().Magnitude();
        EXPECT_NEAR(speed, 100.0f * 0.02f * 1.0f * c.SpeedFactor, 0.01f);
    }
}

TEST(PlayerMotor, MovingFirstThenTurning) {
    Testing::TestWorld tw;
    Character ch = MakeCharacter(tw, 5.0f);  // 5 * 0.02 = a tenth of the way each step
    tw.Step(1, 0.02f);
    ch.Input->Input = {1, 0};
    HoldTouch(tw, 1);
    tw.Step(1, 0.02f);
    // The first step pushes along the old heading (+z), then turns a tenth toward +x.
    const Vector3 v = ch.Body->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    EXPECT_NEAR(v.z, 2.0f, 1e-3f);
    EXPECT_NEAR(Heading(ch), 9.0f, 0.05f);
}

TEST(PlayerMotor, PushAndTurnUseTheFixedStepAndTheBodyMass) {
    // Frames of 0.05 s run two 0.02 s physics steps each: a motor that read the frame's delta, or
    // ignored the mass, would push 2.5 times harder or turn 2.5 times faster.
    Testing::TestWorld tw;
    Character ch = MakeCharacter(tw, 5.0f);
    ch.Body->SetMass(2.5f);
    tw.Step(1, 0.02f);  // start
    ch.Input->Input = {1, 0};
    HoldTouch(tw, 1);
    tw.Step(1, 0.05f);
    // Step 1 pushes along +z, then turns a tenth of the way to +x (9 degrees); step 2 pushes
    // along 9 degrees and turns a tenth of the rest (17.1 degrees).
    EXPECT_NEAR(Heading(ch), 17.1f, 0.05f);
    const Vector3 v = ch.Body->Velocity();
    EXPECT_NEAR(v.Magnitude(), 100.0f * 0.02f * 2.5f, 1e-3f);
    EXPECT_NEAR(std::atan2(v.x, v.z) * Engine::RadToDeg, 9.0f, 0.05f);
}

TEST(PlayerInput, NoTouchWritesNoVelocityOrRotationButAnimationEases) {
    Testing::TestWorld tw;
    Character ch = MakeCharacter(tw, 50.0f);
    // Facing away from where a centred stick would turn it (+z), so a written rotation shows.
    ch.Object->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    tw.Step(1, 0.02f);
    ch.Body->SetVelocity({0, 0, 3});
    ch.Input->Input = {1, 0};
    const int speedId = Animator::ParameterId("Speed");
    ch.Anim->SetFloat(speedId, 1.0f);
    ch.Input->Input = {0, 0};
    tw.Step(1, 0.02f);  // nothing held
    EXPECT_NEAR(ch.Body->Velocity().z, 3.0f, 1e-3f);
    EXPECT_NEAR(Heading(ch), 30.0f, 1e-3f);
    const float afterOne = ch.Anim->GetFloat(speedId);
    EXPECT_LT(afterOne, 1.0f);
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_TRUE(ch.Input->FreezeOnUnHold());
}

TEST(PlayerMovement, EveryStateWriteRaisesTheEvent) {
    Testing::TestWorld tw;
    auto& m = tw.Create("m").AddComponent<PlayerMovement>();
    std::vector<PlayerState> seen;
    Connection c = PlayerMovement::OnPlayerStateChange.Connect([&](PlayerState s) { seen.push_back(s); });
    m.SetPlayerState(PlayerState::Running);
    m.SetPlayerState(PlayerState::Running);
    EXPECT_EQ(seen, (std::vector<PlayerState>{PlayerState::Running, PlayerState::Running}));
    EXPECT_EQ(m.GetPlayerState(), PlayerState::Running);
}

TEST(AnimationParameters, HashComputedOnFirstUseAndKept) {
    TriggerParameter p;
    p._parameterName = "Attack";
    EXPECT_EQ(p.CachedHash(), 0);
    const int32_t first = p.Hash();
    EXPECT_EQ(first, Animator::ParameterId("Attack"));
    p._parameterName = "Changed";
    EXPECT_EQ(p.Hash(), first) << "the cached id is reused";
}
