/*
 * Checks an animator's parameter store and its lookup of humanoid bones. Values are written by
 * name or by the integer id made from the name, and both reach the same entry. Most tests use a
 * bare Animator with no world; only the bone test needs a scene, because bones are found by
 * searching the character's children.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Damping closes the gap to the target by exp(-t / DampTime). In the first case one frame of 1/60
// s with a damp time of 0.1 leaves exp(-1/6), about 0.846, so the value is about 0.154.
TEST(Animator, DampedFloatFollowsTheClosedForm) {
    struct Case {
        float Start, Target, DampTime, Dt;
        int Frames;
    };
    const Case cases[] = {
        {0, 1, 0.1f, 1.0f / 60, 1},
        {0, 1, 0.1f, 1.0f / 60, 30},
        {2, -1, 0.5f, 1.0f / 30, 45},
        {1.4f, 0, 0.25f, 0.02f, 100},
    };
    for (const Case& c : cases) {
        Animator a;
        a.SetFloat("Speed", c.Start);
        for (int i = 0; i < c.Frames; ++i) a.SetFloat("Speed", c.Target, c.DampTime, c.Dt);
        const float t = c.Dt * static_cast<float>(c.Frames);
        const float expected = c.Target + (c.Start - c.Target) * std::exp(-t / c.DampTime);
        EXPECT_NEAR(a.GetFloat("Speed"), expected, 1e-4f) << c.Frames << " frames of " << c.Dt;
    }
}

TEST(Animator, DampingDoesNotDependOnTheFrameRate) {
    Animator fast, slow;
    // Both loops cover one second, as 120 and as 30 frames, and should end near 1 - exp(-1 / 0.3),
    // about 0.964.
    for (int i = 0; i < 120; ++i) fast.SetFloat("V", 1.0f, 0.3f, 1.0f / 120);
    for (int i = 0; i < 30; ++i) slow.SetFloat("V", 1.0f, 0.3f, 1.0f / 30);
    EXPECT_NEAR(fast.GetFloat("V"), slow.GetFloat("V"), 1e-4f);
    Animator instant;
    instant.SetFloat("V", 3.0f, 0.0f, 1.0f / 60);
    EXPECT_EQ(instant.GetFloat("V"), 3.0f) << "no damp time: set at once";
}

TEST(Animator, HashIsStableNonZeroAndNamesAndIdsAgree) {
    EXPECT_EQ(Animator::ParameterId("Speed"), Animator::ParameterId("Speed"));
    EXPECT_NE(Animator::ParameterId("Speed"), Animator::ParameterId("speed"));
    EXPECT_NE(Animator::ParameterId(""), 0);
    Animator a;
    const int id = Animator::ParameterId("Run");
    a.SetFloat(id, 0.7f);
    EXPECT_EQ(a.GetFloat("Run"), 0.7f);
    a.SetBool("Grounded", true);
    EXPECT_TRUE(a.GetBool(Animator::ParameterId("Grounded")));
    a.SetInteger("Level", 3);
    EXPECT_EQ(a.GetInteger("Level"), 3);
    // Reading a parameter that was never set gives zero.
    EXPECT_EQ(a.GetFloat("Missing"), 0.0f);
}

TEST(Animator, TriggersStaySetUntilConsumedOrReset) {
    Animator a;
    const int attack = Animator::ParameterId("Attack");
    a.SetTrigger(attack);
    a.SetTrigger("Attack");
    EXPECT_TRUE(a.IsTriggerSet(attack));
    EXPECT_EQ(a.TriggerCount(attack), 2);
    // Firings are counted, but one consumption clears the trigger however often it was set: two
    // firings here, and the second attempt fails.
    EXPECT_TRUE(a.ConsumeTrigger(attack));
    EXPECT_FALSE(a.ConsumeTrigger(attack)) << "one firing, one consumption";
    a.SetTrigger(attack);
    a.ResetTrigger("Attack");
    EXPECT_FALSE(a.IsTriggerSet(attack));
}

TEST(Animator, HumanoidBonesByName) {
    Testing::TestWorld tw;
    SceneObject& character = tw.Create("Character");
    auto& animator = character.AddComponent<Animator>();
    // The bones are created after this call, so its negative answer must not be kept.
    EXPECT_FALSE(animator.IsHuman());
    SceneObject& hips = character.CreateChild("Armature").CreateChild("mixamorig:Hips");
    SceneObject& leg = hips.CreateChild("LeftUpperLeg");
    SceneObject& head = hips.CreateChild("Spine").CreateChild("head");
    EXPECT_EQ(animator.BoneTransform(HumanoidBone::Hips), &hips.GetTransform());
    EXPECT_EQ(animator.BoneTransform(HumanoidBone::LeftUpperLeg), &leg.GetTransform());
    EXPECT_EQ(animator.BoneTransform(HumanoidBone::Head), &head.GetTransform()) << "case does not matter";
    EXPECT_EQ(animator.BoneTransform(HumanoidBone::RightFoot), nullptr) << "missing bone";
    SceneObject& custom = hips.CreateChild("Thigh_R");
    // BoneNames is indexed by the bone's enum value and lets a rig with its own naming map a bone
    // to an object.
    animator.BoneNames[static_cast<int>(HumanoidBone::RightUpperLeg)] = "Thigh_R";
    EXPECT_EQ(animator.BoneTransform(HumanoidBone::RightUpperLeg), &custom.GetTransform());
    EXPECT_TRUE(animator.IsHuman());
}

}  // namespace
