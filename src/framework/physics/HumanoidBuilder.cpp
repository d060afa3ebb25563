/*
 * Builds a capsule figure and fits it with ragdoll physics, both from one table of proportions.
 * BuildHumanoid creates the bone objects, their visible capsules and an Animator;
 * BuildRagdollParts then looks the bones up through that Animator and adds bodies, colliders and
 * joints. The second step recovers the figure's height from the model children, so their names and
 * offsets are a contract between the two. Both walk the table from top to bottom and need each
 * parent's row to come before its children's.
 */
#include "framework/physics/HumanoidBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/physics/RagdollController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

namespace Brindle::Scripts::Utilities {

namespace {

using Engine::HumanoidBone;
using Engine::Vector3;

// One row of the proportions table. Lengths scale with the height, so at 1.8 the hips' offset of
// 0.53 becomes 0.954.
struct BoneSpec {
    HumanoidBone Bone;
    HumanoidBone Parent;  // Bone itself for the hips
    Vector3 Offset;       // from the parent bone, in units of the height
    Vector3 Extent;       // segment from this bone to where its model ends, in units of the height
    float Radius;         // capsule radius in units of the height
};

// Proportions of a 1-unit-tall figure.
constexpr BoneSpec Skeleton[] = {
    {HumanoidBone::Hips, HumanoidBone::Hips, {0, 0.53f, 0}, {0, 0.14f, 0}, 0.08f},
    {HumanoidBone::Chest, HumanoidBone::Hips, {0, 0.15f, 0}, {0, 0.17f, 0}, 0.09f},
    {HumanoidBone::Head, HumanoidBone::Chest, {0, 0.2f, 0}, {0, 0.12f, 0}, 0.065f},
    {HumanoidBone::LeftUpperLeg, HumanoidBone::Hips, {-0.055f, -0.02f, 0}, {0, -0.24f, 0}, 0.045f},
    {HumanoidBone::LeftLowerLeg, HumanoidBone::LeftUpperLeg, {0, -0.24f, 0}, {0, -0.22f, 0}, 0.038f},
    {HumanoidBone::LeftFoot, HumanoidBone::LeftLowerLeg, {0, -0.23f, 0}, {0, 0, 0.09f}, 0.03f},
    {HumanoidBone::RightUpperLeg, HumanoidBone::Hips, {0.055f, -0.02f, 0}, {0, -0.24f, 0}, 0.045f},
    {HumanoidBone::RightLowerLeg, HumanoidBone::RightUpperLeg, {0, -0.24f, 0}, {0, -0.22f, 0}, 0.038f},
    {HumanoidBone::RightFoot, HumanoidBone::RightLowerLeg, {0, -0.23f, 0}, {0, 0, 0.09f}, 0.03f},
    {HumanoidBone::LeftUpperArm, HumanoidBone::Chest, {-0.12f, 0.15f, 0}, {0, -0.16f, 0}, 0.033f},
    {HumanoidBone::LeftLowerArm, HumanoidBone::LeftUpperArm, {0, -0.16f, 0}, {0, -0.14f, 0}, 0.028f},
    {HumanoidBone::LeftHand, HumanoidBone::LeftLowerArm, {0, -0.14f, 0}, {0, -0.06f, 0}, 0.025f},
    {HumanoidBone::RightUpperArm, HumanoidBone::Chest, {0.12f, 0.15f, 0}, {0, -0.16f, 0}, 0.033f},
    {HumanoidBone::RightLowerArm, HumanoidBone::RightUpperArm, {0, -0.16f, 0}, {0, -0.14f, 0}, 0.028f},
    {HumanoidBone::RightHand, HumanoidBone::RightLowerArm, {0, -0.14f, 0}, {0, -0.06f, 0}, 0.025f},
};

// A joint sits on the child bone of the pair it links, so the knee belongs to the lower leg and
// the elbow to the lower arm.
bool IsHinge(HumanoidBone bone) {
    return bone == HumanoidBone::LeftLowerLeg || bone == HumanoidBone::RightLowerLeg ||
           bone == HumanoidBone::LeftLowerArm || bone == HumanoidBone::RightLowerArm;
}

// The two bone enums are matched by name, not by value. A bone without a match falls back to Hips
// and would take the hips' mass share.
RagdollController::BoneName RagdollBoneOf(HumanoidBone bone) {
    for (int i = 0; i < RagdollController::BoneCount; ++i) {
        const auto b = static_cast<RagdollController::BoneName>(i);
        if (RagdollController::Name(b) == Engine::HumanBoneName(bone)) return b;
    }
    return RagdollController::BoneName::Hips;
}

// Tells knees from elbows among the hinge bones; upper legs and feet give false.
bool IsLeg(HumanoidBone bone) { return bone == HumanoidBone::LeftLowerLeg || bone == HumanoidBone::RightLowerLeg; }

// The rotation taking the local y axis onto `direction` (unit).
Engine::Quaternion AlongY(Vector3 direction) {
    const Vector3 y = Vector3::Up();
    const float d = Vector3::Dot(y, direction);
    if (d > 0.99999f) return Engine::Quaternion::Identity();
    // For opposite vectors the cross product and 1 + d both vanish, leaving no axis to normalise,
    // so a half turn about x is used. The hanging arm and leg segments take this path.
    if (d < -0.99999f) return Engine::Quaternion::Euler(180, 0, 0);
    // The cross product with w = 1 + d, once normalised, is the shortest rotation between the two.
    // For a foot pointing along +z this gives (1, 0, 0, 1) before normalising, a quarter turn
    // about x.
    const Vector3 c = Vector3::Cross(y, direction);
    return Engine::Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

}  // namespace

void BuildHumanoid(Engine::SceneObject& root, const HumanoidBuild& build) {
    const float h = build.Height;
    // Indexed by bone and filled as the rows are built; a parent's entry is dereferenced without a
    // null check, hence the table order.
    Engine::Transform* bones[static_cast<size_t>(HumanoidBone::Count)] = {};
    for (const BoneSpec& s : Skeleton) {
        // The hips name themselves as parent, which marks the row that hangs directly under the
        // root.
        Engine::SceneObject* parent = s.Bone == s.Parent ? &root : &bones[static_cast<size_t>(s.Parent)]->Owner();
        Engine::SceneObject& bone = parent->CreateChild(std::string(Engine::HumanBoneName(s.Bone)));
        bone.GetTransform().SetLocalPosition(s.Offset * h);
        bones[static_cast<size_t>(s.Bone)] = &bone.GetTransform();

        // The visible capsule, on a child so the bone itself keeps a unit scale.
        const float length = s.Extent.Magnitude() * h;
        Engine::SceneObject& model = bone.CreateChild(bone.Name + "Model");
        // Centres the capsule on the segment. BuildRagdollParts doubles this offset to get the
        // height back, so the two must change together.
        model.GetTransform().SetLocalPosition(s.Extent * (0.5f * h));
        model.GetTransform().SetLocalRotation(AlongY(s.Extent.Normalized()));
        // An upper leg at height 1.8 has a diameter of 0.162 and a length of 0.432. Its y scale of
        // 0.297 gives a capsule 0.594 tall, which is the segment plus one radius at each end.
        const float diameter = 2.0f * s.Radius * h;
        // The capsule primitive is 2 units tall and 1 wide.
        model.GetTransform().SetLocalScale({diameter, std::max(length + diameter, diameter) * 0.5f, diameter});
        model.AddComponent<Engine::MeshFilter>(Engine::PrimitiveType::Capsule);
        auto& renderer = model.AddComponent<Engine::MeshRenderer>();
        // The head falls back to the body material when it has none of its own; with neither set,
        // the renderer's material is left alone.
        Engine::Material* material =
            s.Bone == HumanoidBone::Head && build.HeadMaterial ? build.HeadMaterial : build.BodyMaterial;
        if (material) renderer.SetSharedMaterial(material);
    }
    if (!root.GetComponent<Engine::Animator>()) root.AddComponent<Engine::Animator>();
}

// Running it again updates the existing bodies and capsules and leaves existing joints as they
// are. Without an Animator on the root it does nothing.
void BuildRagdollParts(Engine::SceneObject& root, float totalMass) {
    auto* animator = root.GetComponent<Engine::Animator>();
    if (!animator) return;
    for (const BoneSpec& s : Skeleton) {
        Engine::Transform* t = animator->BoneTransform(s.Bone);
        // A bone the Animator cannot find is skipped, and its child bones then get no joint unless
        // that parent has a body.
        if (!t) continue;
        Engine::SceneObject& bone = t->Owner();
        // The figure's height, read back from the model child (which sits half a segment out).
        float height = 1.8f;
        for (const auto& child : bone.Children()) {
            if (child->Name != bone.Name + "Model") continue;
            // An upper leg model 0.216 from its bone gives 0.216 * 2 / 0.24 = 1.8. The floor on
            // the divisor prevents a division by zero, and a bone without a model child keeps the
            // 1.8 set above.
            height = child->GetTransform().LocalPosition().Magnitude() * 2.0f / std::max(s.Extent.Magnitude(), 1e-4f);
        }
        const Vector3 extent = s.Extent * height;
        const float radius = s.Radius * height;

        auto* body = bone.GetComponent<Engine::Rigidbody>();
        if (!body) body = &bone.AddComponent<Engine::Rigidbody>();
        body->SetMass(totalMass * RagdollController::MassShare(RagdollBoneOf(s.Bone)));
        body->SetIsKinematic(true);
        body->SetAngularDrag(0.5f);

        auto* capsule = bone.GetComponent<Engine::CapsuleCollider>();
        if (!capsule) capsule = &bone.AddComponent<Engine::CapsuleCollider>();
        capsule->SetCenter(extent * 0.5f);
        capsule->SetRadius(radius);
        // The height includes the round caps, as in the visible model, so the collider and the
        // capsule drawn agree.
        capsule->SetHeight(extent.Magnitude() + 2.0f * radius);
        const Vector3 e = extent.Normalized();
        // Picks the axis with the largest component: 0 for x, 1 for y, 2 for z. The feet give 2
        // and the other bones 1.
        capsule->SetDirection(std::fabs(e.x) > std::fabs(e.y) ? (std::fabs(e.x) > std::fabs(e.z) ? 0 : 2)
                                                              : (std::fabs(e.y) > std::fabs(e.z) ? 1 : 2));
        capsule->SetEnabled(false);

        if (s.Bone == s.Parent) continue;  // the hips carry no joint
        // The parent's row came earlier, so its body has already been added if the bone was found.
        Engine::Transform* parentBone = animator->BoneTransform(s.Parent);
        auto* parentBody = parentBone ? parentBone->Owner().GetComponent<Engine::Rigidbody>() : nullptr;
        if (!parentBody || bone.GetComponent<Engine::Joint>()) continue;
        if (IsHinge(s.Bone)) {
            auto& hinge = bone.AddComponent<Engine::AxisJoint>();
            hinge.ConnectedBody = parentBody;
            // BuildHumanoid leaves the bones unrotated, so the local x axis is the figure's side
            // axis.
            hinge.Axis = {1, 0, 0};
            hinge.UseLimits = true;
            // Knees bend backwards, elbows forwards (about the side axis).
            hinge.LowerAngle = IsLeg(s.Bone) ? 0.0f : -130.0f;
            hinge.UpperAngle = IsLeg(s.Bone) ? 130.0f : 0.0f;
        } else {
            auto& swing = bone.AddComponent<Engine::SwingTwistJoint>();
            swing.ConnectedBody = parentBody;
            // The twist axis runs along the bone, so twisting turns a limb about its own length
            // and swinging tilts it away from that line.
            swing.Axis = e;
            // The chest shares the head's tighter limits, which keeps the trunk stiffer than the
            // limbs.
            const bool head = s.Bone == HumanoidBone::Head || s.Bone == HumanoidBone::Chest;
            swing.SwingLimit = head ? 25.0f : 60.0f;
            swing.TwistLimit = head ? 20.0f : 35.0f;
        }
    }
}

}  // namespace Brindle::Scripts::Utilities
