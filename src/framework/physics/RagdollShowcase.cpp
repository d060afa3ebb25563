/*
 * Plays a procedural walk on a humanoid and alternates it with ragdoll falls. Awake builds
 * whatever is missing and stores the rest pose; Update then either advances the walk or waits for
 * the limp time to pass. Hit and Knock hand the body to physics through RagdollController, and
 * GetUp takes it back and restores the rest pose. One timer serves both states, so it restarts at
 * each change between them.
 */
#include "framework/physics/RagdollShowcase.h"

#include <cmath>

#include "framework/physics/HumanoidBuilder.h"
#include "framework/physics/RagdollController.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"

namespace Brindle::Scripts::Utilities {

namespace {

using Engine::HumanoidBone;

// Swing amplitudes of the walk, degrees.
constexpr float LegSwing = 28.0f;
constexpr float ArmSwing = 22.0f;
// Knees bend one way only, so Pose applies this to half of the sine wave.
constexpr float KneeBend = 30.0f;

}  // namespace

void RagdollShowcase::Awake() {
    Engine::SceneObject& root = Owner();
    auto* animator = root.GetComponent<Engine::Animator>();
    if (!animator || !animator->BoneTransform(HumanoidBone::Hips)) {
        BuildHumanoid(root, {.Height = Height, .BodyMaterial = BodyMaterial.Get(), .HeadMaterial = HeadMaterial.Get()});
        BuildRagdollParts(root, TotalMass);
        animator = root.GetComponent<Engine::Animator>();
    }
    auto* ragdoll = root.GetComponent<RagdollController>();
    if (!ragdoll) ragdoll = &root.AddComponent<RagdollController>();
    // A part list already stored with the controller is kept.
    if (ragdoll->Parts.empty()) ragdoll->Initialize();
    ragdoll->SetRagdoll(false);
    for (const RagdollController::Part& p : ragdoll->Parts) {
        // Recorded before Update first poses the bones, so these are the unswung transforms that
        // Pose and GetUp start from.
        if (Engine::Transform* t = p.Transform.Get()) _rest.push_back({t, t->LocalPosition(), t->LocalRotation()});
    }
    _start = root.GetTransform().Position();
}

RagdollController* RagdollShowcase::Ragdoll() const { return Owner().GetComponent<RagdollController>(); }

bool RagdollShowcase::IsDown() const {
    const RagdollController* r = Ragdoll();
    return r && r->IsRagdolled;
}

void RagdollShowcase::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    _timer += dt;
    if (IsDown()) {
        if (LimpFor > 0.0f && _timer >= LimpFor) GetUp();
        return;
    }
    if (MoveRoot) {
        // Walk along the facing, turning round at either end of the stretch.
        Engine::Transform& t = GetTransform();
        t.SetPosition(t.Position() + t.Forward() * (WalkSpeed * dt));
        const Engine::Vector3 away = t.Position() - _start;
        // The distance is measured along the facing, so turning flips its sign: with a half length
        // of 2, a walker at 2.1 reads -2.1 after the turn and does not turn again on the next
        // frame.
        if (Engine::Vector3::Dot(away, t.Forward()) > WalkHalfLength) t.Rotate({0, 180, 0}, Engine::Space::World);
    }
    _walkPhase += dt * StrideRate;
    Pose(_walkPhase);
    if (HitEvery > 0.0f && _timer >= HitEvery) Hit();
}

void RagdollShowcase::Pose(float phase) {
    RagdollController* r = Ragdoll();
    auto* animator = Owner().GetComponent<Engine::Animator>();
    if (!r || !animator) return;
    const float s = Engine::PortableMath::Sin(phase);
    auto swing = [&](HumanoidBone bone, float degrees) {
        Engine::Transform* t = animator->BoneTransform(bone);
        if (!t) return;
        for (const Rest& rest : _rest) {
            // Starts from the rest rotation, not the current one, so the swing does not build up
            // from frame to frame.
            if (rest.Bone.Get() == t)
                t->SetLocalRotation(rest.LocalRotation * Engine::Quaternion::Euler(degrees, 0, 0));
        }
    };
    // Opposite signs put the legs out of step, and each arm swings against the leg on its side. At
    // s = 1 the left leg is at 28 degrees, the right at -28 with its knee bent 30, and the left
    // knee is straight.
    swing(HumanoidBone::LeftUpperLeg, LegSwing * s);
    swing(HumanoidBone::RightUpperLeg, -LegSwing * s);
    swing(HumanoidBone::LeftLowerLeg, KneeBend * std::fmax(0.0f, -s));
    swing(HumanoidBone::RightLowerLeg, KneeBend * std::fmax(0.0f, s));
    swing(HumanoidBone::LeftUpperArm, -ArmSwing * s);
    swing(HumanoidBone::RightUpperArm, ArmSwing * s);
}

void RagdollShowcase::Hit() { Knock(GetTransform().Right() * HitForce); }

void RagdollShowcase::Knock(Engine::Vector3 impulse) {
    RagdollController* r = Ragdoll();
    // A character that is already down is not pushed again, and its limp time is not restarted.
    if (!r || r->IsRagdolled) return;
    // Comes before the force, because a kinematic body does not respond to impulses.
    r->SetRagdoll(true);
    r->AddForce({RagdollController::BoneName::Chest, RagdollController::BoneName::Head}, impulse,
                Engine::ForceMode::Impulse);
    _timer = 0.0f;
}

void RagdollShowcase::GetUp() {
    RagdollController* r = Ragdoll();
    if (!r) return;
    // Stand where the hips came to rest; a carried character goes back to its carrier's place.
    Engine::Transform* hips = r->GetBodyPart(RagdollController::BoneName::Hips).Transform.Get();
    if (MoveRoot && hips) {
        Engine::Vector3 p = hips->Position();
        // The hips lie near the ground after a fall, so only x and z are taken from them and the
        // root keeps its starting height.
        p.y = _start.y;
        GetTransform().SetPosition(p);
    }
    // The bodies become kinematic before the bones are written, so physics no longer moves them
    // out of the restored pose.
    r->SetRagdoll(false);
    for (const Rest& rest : _rest) {
        if (Engine::Transform* t = rest.Bone.Get()) {
            t->SetLocalPosition(rest.LocalPosition);
            t->SetLocalRotation(rest.LocalRotation);
        }
    }
    _timer = 0.0f;
}

}  // namespace Brindle::Scripts::Utilities
