// Ragdoll: mass shares, the animated/simulated switch, forces per bone, part lookups and layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/physics/HumanoidBuilder.h"
#include "framework/physics/RagdollBuilder.h"
#include "framework/physics/RagdollController.h"
#include "framework/physics/RagdollShowcase.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

using namespace Engine;
using Brindle::Scripts::Utilities::BuildHumanoid;
using Brindle::Scripts::Utilities::BuildRagdollParts;
using Brindle::Scripts::Utilities::RagdollController;
using Bone = RagdollController::BoneName;

namespace {

// Handles to one assembled figure, passed around by value. The pointers refer to objects living in
// the TestWorld given to MakeCharacter, so a Character must not be used after that world is gone.
// Main and MainBody sit on the root and are separate from the bodies and colliders per bone in
// Ragdoll->Parts: the tests rely on the two sets switching in opposite directions.
struct Character {
    SceneObject* Root = nullptr;
    RagdollController* Ragdoll = nullptr;
    CapsuleCollider* Main = nullptr;
    Rigidbody* MainBody = nullptr;
};

// Assembles the figure under an inactive root and activates it last, so activation meets a
// complete character. Skeleton, part bodies, root collider and body, then controller: each step
// builds on what the earlier ones put there. The total mass starts at 70, which the mass tests
// then replace with their own figure.
Character MakeCharacter(Testing::TestWorld& tw) {
    Character c;
    c.Root = &tw.Create("Character");
    c.Root->SetActive(false);
    BuildHumanoid(*c.Root, {});
    BuildRagdollParts(*c.Root, 70.0f);
    c.Main = &c.Root->AddComponent<CapsuleCollider>();
    c.MainBody = &c.Root->AddComponent<Rigidbody>();
    c.Ragdoll = &c.Root->AddComponent<RagdollController>();
    // The main collider has to be named before Initialize, and the root body has already been
    // added by then, so set-up finds both in place.
    c.Ragdoll->HaveMainCollider = true;
    c.Ragdoll->MainCollider = c.Main;
    c.Ragdoll->Initialize();
    c.Root->SetActive(true);
    return c;
}

// Walks the part list by index and checks that position and bone value agree. Later tests depend
// on this when they pick a part by its index.
TEST(Ragdoll, InitializeFindsTheFifteenBonesWithTheirBodiesCollidersAndJoints) {
    Testing::TestWorld tw;
    Character c = MakeCharacter(tw);
    // Fatal on purpose: the loop below indexes Parts directly, and a shorter list would be read
    // past its end.
    ASSERT_EQ(c.Ragdoll->Parts.size(), 15u);
    for (int i = 0; i < RagdollController::BoneCount; ++i) {
        const RagdollController::Part& p = c.Ragdoll->Parts[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(RagdollController::Name(p.Bone)));
        EXPECT_EQ(static_cast<int>(p.Bone), i);  // in BoneName order
        EXPECT_TRUE(p.Rigidbody);
        EXPECT_TRUE(p.Collider);
        // The hips are the body the rest hangs from, so they are the one part without a joint: 15
        // parts, 14 joints.
        EXPECT_EQ(static_cast<bool>(p.Joint), p.Bone != Bone::Hips);
        EXPECT_EQ(p.GameObject->Name, RagdollController::Name(p.Bone));
    }
}

// Runs the builder twice, once on an object without a skeleton and once on a humanoid. The refusal
// must leave no controller behind, and the successful build must spread the mass it was given.
TEST(Ragdoll, TheAuthoringBuildNeedsASkeletonAndFillsThePartList) {
    Testing::TestWorld tw;
    SceneObject& bare = tw.Create("Bare");
    auto& refused = bare.AddComponent<Brindle::Scripts::Utilities::RagdollBuilder>();
    {
        // The inner block limits the capture to the refused build, so the single expected line
        // cannot be confused with output from the second half.
        LogCapture log;
        refused.Build();
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(bare.GetComponent<RagdollController>(), nullptr);

    SceneObject& figure = tw.Create("Figure");
    figure.SetActive(false);  // as the content tool loads scenes: nothing set up
    BuildHumanoid(figure, {});
    auto& builder = figure.AddComponent<Brindle::Scripts::Utilities::RagdollBuilder>();
    builder.TotalMass = 50.0f;
    builder.Build();
    auto* controller = figure.GetComponent<RagdollController>();
    // Stops the test before the null pointer would be dereferenced in the lines below.
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Parts.size(), 15u);
    EXPECT_NEAR(controller->GetTotalMass(), 50.0f, 1e-3f);
    // The figure was never activated, which is why this search passes true. One joint for each
    // part except the hips gives 14.
    EXPECT_EQ(figure.GetComponentsInChildren<Joint>(true).size(), 14u);
}

// The expected masses are fixed fractions of the total. Hips and chest take 20% each, upper legs
// 10%, lower legs 7.5%, head 5%, upper arms 4%, lower arms and feet 2.5%, hands 1%.
TEST(Ragdoll, TotalMassIsSharedByBone) {
    Testing::TestWorld tw;
    Character c = MakeCharacter(tw);
    c.Ragdoll->SetTotalMass(80.0f);
    // For 80 the pairs add up as 32 + 16 + 12 + 6.4 + 4 (lower arms) + 4 (feet) + 1.6, and the
    // head adds 4, which makes 80 again. Changing one share means changing another, or the total
    // check at the end fails.
    const struct {
        Bone B;
        float Mass;
    } expected[] = {{Bone::Hips, 16},           {Bone::Chest, 16},           {Bone::LeftUpperLeg, 8},
                    {Bone::RightUpperLeg, 8},   {Bone::LeftLowerLeg, 6},     {Bone::RightLowerLeg, 6},
                    {Bone::LeftUpperArm, 3.2f}, {Bone::RightUpperArm, 3.2f}, {Bone::Head, 4},
                    {Bone::LeftLowerArm, 2},    {Bone::RightLowerArm, 2},    {Bone::LeftFoot, 2},
                    {Bone::RightFoot, 2},       {Bone::LeftHand, 0.8f},      {Bone::RightHand, 0.8f}};
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(RagdollController::Name(e.B)));
        EXPECT_NEAR(c.Ragdoll->GetBodyPart(e.B).Rigidbody->Mass(), e.Mass, 1e-4f);
    }
    EXPECT_NEAR(c.Ragdoll->GetTotalMass(), 80.0f, 1e-3f);
}

TEST(Ragdoll, AnUnknownBoneIsSkippedWithAWarningAndTheOtherPartsGetTheirShares) {
    Testing::TestWorld tw;
    Character c = MakeCharacter(tw);
    // 999 matches no bone in the list, so this part has no share to look up. It sits in the middle
    // so that the parts on both sides can be checked.
    c.Ragdoll->Parts[3].Bone = static_cast<Bone>(999);
    // Read before the call, because the skipped part must keep the mass it got when the figure was
    // built.
    const float untouched = c.Ragdoll->Parts[3].Rigidbody->Mass();
    LogCapture log;
    c.Ragdoll->SetTotalMass(100.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_NEAR(c.Ragdoll->Parts[2].Rigidbody->Mass(), 7.5f, 1e-4f);  // before the unknown part
    EXPECT_FLOAT_EQ(c.Ragdoll->Parts[3].Rigidbody->Mass(), untouched);
    // Still exactly 7.5% of 100: the share missing from the unknown part is not handed to the
    // others.
    EXPECT_NEAR(c.Ragdoll->Parts[4].Rigidbody->Mass(), 100.0f * 0.075f, 1e-4f);  // after it
}

// The built figure's hinges bend one way only: a knee lets the shin swing back, not forwards; an
// elbow lets the forearm swing forwards, not back. Everything but the limb is held still and the
// limb's far end is pushed for half a second each way.
TEST(Ragdoll, KneesAndElbowsBendOnlyTheNaturalWay) {
    // Upper is held still and serves as the reference, Lower and End are left free to swing, and
    // End is the body that takes the push.
    struct Case {
        const char* Name;
        Bone Upper, Lower, End;
        bool BendsBackwards;  // which push bends the joint (the other keeps it nearly straight)
    };
    const Case cases[] = {
        {"knee", Bone::LeftUpperLeg, Bone::LeftLowerLeg, Bone::LeftFoot, true},
        {"elbow", Bone::RightUpperArm, Bone::RightLowerArm, Bone::RightHand, false},
    };
    for (const Case& c : cases) {
        for (const bool pushBack : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (pushBack ? ", pushed back" : ", pushed forwards"));
            Testing::TestWorld tw;
            // Without gravity the push is the only outside force on the limb, so the measured
            // angle comes from it alone.
            Physics::Of(tw.World()).SetGravity({0, 0, 0});
            Character ch = MakeCharacter(tw);
            ch.Ragdoll->SetRagdoll(true);
            // This must follow SetRagdoll(true), which makes every part non-kinematic. Run
            // earlier, the holding of the other parts would be undone by the switch.
            for (auto& p : ch.Ragdoll->Parts) {
                const bool free = p.Bone == c.Lower || p.Bone == c.End;
                p.Rigidbody->SetIsKinematic(!free);
            }
            Transform& upper = *ch.Ragdoll->GetBodyPart(c.Upper).Transform;
            Transform& lower = *ch.Ragdoll->GetBodyPart(c.Lower).Transform;
            Rigidbody& end = *ch.Ragdoll->GetBodyPart(c.End).Rigidbody;
            // The lower bone's rotation as seen from the upper one. Comparing this relative
            // rotation with its later values gives the bend of the joint itself, whatever the
            // limb's pose in the world.
            const Quaternion start = Quaternion::Inverse(upper.Rotation()) * lower.Rotation();
            // Scaling by the end's mass makes the push an acceleration of 20 for that body taken
            // alone, so a light hand and a heavier foot are driven alike. Backwards is negative z.
            const Vector3 push = Vector3{0, 0, pushBack ? -1.0f : 1.0f} * (20.0f * end.Mass());
            // Keeps the largest angle seen in the 30 steps, not the last one, so a limb that
            // swings out and rebounds still counts as bent.
            float bent = 0.0f;
            for (int i = 0; i < 30; ++i) {
                end.AddForce(push);
                tw.Step(1, 1.0f / 60.0f);
                bent =
                    std::max(bent, Quaternion::Angle(start, Quaternion::Inverse(upper.Rotation()) * lower.Rotation()));
            }
            // The push bends the joint when its direction matches the case: back for the knee
            // (true and true), forwards for the elbow (false and false). The other two
            // combinations must run into the limit, where up to 6 degrees of give is accepted.
            if (pushBack == c.BendsBackwards) {
                EXPECT_GT(bent, 20.0f) << "bends";
            } else {
                EXPECT_LT(bent, 6.0f) << "held straight by its limit";
            }
        }
    }
}

// Checks both directions of the switch. While ragdolled, the root's animator and collider are off
// and its body is kinematic, so the parts alone move the figure; switching back must reverse every
// one of these.
TEST(Ragdoll, RagdollingAndBackRestoresTheAnimatedSetUpAndRaisesTheEventOnce) {
    Testing::TestWorld tw;
    Character c = MakeCharacter(tw);
    int raised = 0;
    c.Ragdoll->OnCharacterRagdolled.AddListener([&] { ++raised; });
    c.Ragdoll->SetRagdoll(true);
    c.Ragdoll->SetRagdoll(true);  // already ragdolled: no second event
    EXPECT_TRUE(c.Ragdoll->IsRagdolled);
    EXPECT_FALSE(c.Root->GetComponent<Animator>()->Enabled());
    EXPECT_FALSE(c.Main->Enabled());
    EXPECT_TRUE(c.MainBody->IsKinematic());
    for (const auto& p : c.Ragdoll->Parts) {
        EXPECT_FALSE(p.Rigidbody->IsKinematic());
        EXPECT_TRUE(p.Collider->Enabled());
    }
    c.Ragdoll->SetRagdoll(false);
    // Checked after the return to animation, so it also shows that switching back raises no event.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(c.Root->GetComponent<Animator>()->Enabled());
    EXPECT_TRUE(c.Main->Enabled());
    EXPECT_FALSE(c.MainBody->IsKinematic());
    for (const auto& p : c.Ragdoll->Parts) {
        EXPECT_TRUE(p.Rigidbody->IsKinematic());
        EXPECT_FALSE(p.Collider->Enabled());
    }
}

TEST(Ragdoll, ABoneListedTwiceIsPushedTwice) {
    // Two identical characters far apart: one gets its head in the list twice, the other once.
    Testing::TestWorld tw;
    Physics::Of(tw.World()).SetGravity({0, 0, 0});
    Character twice = MakeCharacter(tw);
    Character once = MakeCharacter(tw);
    // Both figures are built on the same spot. Moving one away before either is ragdolled keeps
    // their simulated parts from starting inside each other.
    once.Root->GetTransform().SetPosition({20, 0, 0});
    twice.Ragdoll->SetRagdoll(true);
    once.Ragdoll->SetRagdoll(true);
    tw.World().Step(0.02f);
    // An impulse of 1 adds 1 to the momentum whatever the mass, so listing the head twice should
    // give the figure 2 along z and listing it once should give 1.
    twice.Ragdoll->AddForce(std::vector<Bone>{Bone::Head, Bone::Head}, {0, 0, 1}, ForceMode::Impulse);
    once.Ragdoll->AddForce(std::vector<Bone>{Bone::Head}, {0, 0, 1}, ForceMode::Impulse);
    tw.World().Step(0.02f);
    // Momentum is conserved through the joints: the whole figure carries the pushes.
    auto momentum = [](const Character& c) {
        float p = 0.0f;
        for (const auto& part : c.Ragdoll->Parts) p += part.Rigidbody->Mass() * part.Rigidbody->Velocity().z;
        return p;
    };
    // Both tolerances are 5% of the expected value, which is narrow enough to tell one push from
    // two.
    EXPECT_NEAR(momentum(once), 1.0f, 0.05f);
    EXPECT_NEAR(momentum(twice), 2.0f, 0.1f);
}

TEST(Ragdoll, LookupsLayersAndDeletingAreGuarded) {
    Testing::TestWorld tw;
    SceneObject& bare = tw.Create("Bare");
    auto& empty = bare.AddComponent<RagdollController>();
    // A failed lookup returns a default Part instead of failing. Its Bone then reads Hips, so
    // callers have to ask Empty() and cannot tell from the bone that nothing was found.
    const RagdollController::Part none = empty.GetBodyPart(Bone::Head);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.Bone, Bone::Hips);
    empty.DeleteRagdoll();   // nothing to delete
    empty.SetRagdoll(true);  // no animator, no parts: only the flag
    EXPECT_TRUE(empty.IsRagdolled);

    Character c = MakeCharacter(tw);
    {
        LogCapture log;
        // Layer 40 is refused with one log line and the parts stay on layer 0. The valid layer 8
        // then reaches every part.
        c.Ragdoll->SetPartLayer(40);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(c.Ragdoll->Parts[0].GameObject->Layer(), 0);
    c.Ragdoll->SetPartLayer(8);
    for (const auto& p : c.Ragdoll->Parts) EXPECT_EQ(p.GameObject->Layer(), 8);

    c.Ragdoll->DeleteRagdoll();
    EXPECT_TRUE(c.Ragdoll->Parts.empty());
    // The part list is empty at once, but the components are counted only after a step has gone
    // by.
    tw.Step(1);
    EXPECT_EQ(c.Root->GetComponentsInChildren<Joint>().size(), 0u);
    EXPECT_EQ(c.Root->GetComponentsInChildren<Rigidbody>().size(), 1u);  // the main body stays
}

TEST(Ragdoll, TheShowcaseWalksFallsWhenHitAndGetsUpAgain) {
    Testing::TestWorld tw;
    SceneObject& ground = tw.Create("Ground");
    // The floor box is 1 high, so a centre at -0.5 puts its top at y = 0, the level the height
    // checks below are measured from.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    SceneObject& o = tw.Create("Walker");
    auto& show = o.AddComponent<Brindle::Scripts::Utilities::RagdollShowcase>();
    // At 60 steps a second the hit is due near step 120 and the recovery near step 240. The checks
    // come after 60, 130, 190 and 260 steps, so each falls well inside its phase: walking, just
    // hit, lying, up again.
    show.HitEvery = 2.0f;
    show.LimpFor = 2.0f;
    tw.Step(60);
    EXPECT_FALSE(show.IsDown());
    EXPECT_GT(o.GetTransform().Position().z, 0.5f);  // walked forward
    tw.Step(70);
    ASSERT_TRUE(show.IsDown());
    // The same hips transform is read while lying and again when standing, so the figure must get
    // up as the same object and not be replaced by a new one.
    Transform* hips = show.Ragdoll()->GetBodyPart(Bone::Hips).Transform.Get();
    ASSERT_NE(hips, nullptr);
    tw.Step(60);  // lying on the ground
    EXPECT_LT(hips->Position().y, 0.5f);
    EXPECT_GT(hips->Position().y, -0.1f);  // the floor held it
    tw.Step(70);
    EXPECT_FALSE(show.IsDown());
    EXPECT_GT(hips->Position().y, 0.8f);  // standing again
}

}  // namespace
