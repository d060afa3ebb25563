/*
 * Keeps a list of parts, one for each skeleton bone found, and switches the character between
 * animation and physics by walking that list. Initialize fills Parts from the animator's humanoid
 * bones. SetRagdoll then turns the animator and main collider one way and the part bodies and
 * colliders the other, while the force, mass, layer and gravity methods work on the same list.
 * Parts has to be filled, by Initialize or from content, before these calls reach the bones. A
 * part may lack a body, collider or joint, so references are tested before use.
 */
#include "framework/physics/RagdollController.h"

#include <array>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::Utilities {

namespace {

using BoneName = RagdollController::BoneName;

// Indexed by BoneName value, so the order has to follow the enum. GetPart also searches it with
// the result of HumanBoneName, so the spelling has to match that too.
constexpr std::array<std::string_view, RagdollController::BoneCount> BoneNames = {
    "Hips",         "LeftUpperLeg", "LeftLowerLeg",  "RightUpperLeg", "RightLowerLeg",
    "LeftUpperArm", "LeftLowerArm", "RightUpperArm", "RightLowerArm", "Chest",
    "Head",         "LeftFoot",     "RightFoot",     "LeftHand",      "RightHand"};

// Share of the total mass, by BoneName value.
constexpr std::array<float, RagdollController::BoneCount> MassShares = {
    0.2f,         0.2f * 0.5f, 0.15f * 0.5f, 0.2f * 0.5f,  0.15f * 0.5f, 0.08f * 0.5f, 0.05f * 0.5f, 0.08f * 0.5f,
    0.05f * 0.5f, 0.2f,        0.05f,        0.05f * 0.5f, 0.05f * 0.5f, 0.02f * 0.5f, 0.02f * 0.5f};

// The humanoid bones Initialize reads, in BoneName order.
constexpr std::array<Engine::HumanoidBone, RagdollController::BoneCount> SkeletonOrder = {
    Engine::HumanoidBone::Hips,          Engine::HumanoidBone::LeftUpperLeg,  Engine::HumanoidBone::LeftLowerLeg,
    Engine::HumanoidBone::RightUpperLeg, Engine::HumanoidBone::RightLowerLeg, Engine::HumanoidBone::LeftUpperArm,
    Engine::HumanoidBone::LeftLowerArm,  Engine::HumanoidBone::RightUpperArm, Engine::HumanoidBone::RightLowerArm,
    Engine::HumanoidBone::Chest,         Engine::HumanoidBone::Head,          Engine::HumanoidBone::LeftFoot,
    Engine::HumanoidBone::RightFoot,     Engine::HumanoidBone::LeftHand,      Engine::HumanoidBone::RightHand};

// An enum with a fixed underlying type can hold any int32_t, for example 999, so the value is
// checked before it indexes a table.
bool IsKnown(BoneName bone) {
    const int v = static_cast<int>(bone);
    return v >= 0 && v < RagdollController::BoneCount;
}

}  // namespace

std::string_view RagdollController::Name(BoneName bone) {
    return IsKnown(bone) ? BoneNames[static_cast<size_t>(bone)] : std::string_view{};
}

// The fifteen shares add up to 1. For a total of 70 kg the hips (0.2) get 14 kg and one upper leg
// (0.2 * 0.5) gets 7 kg.
float RagdollController::MassShare(BoneName bone) {
    return IsKnown(bone) ? MassShares[static_cast<size_t>(bone)] : 0.0f;
}

// Looks the animator up again whenever the cached reference is empty, so SetRagdoll and Initialize
// also work before Awake has run. Returns null when the object has no Animator.
Engine::Animator* RagdollController::FindAnimator() {
    if (!_animator) _animator = Owner().GetComponent<Engine::Animator>();
    return _animator.Get();
}

void RagdollController::Awake() {
    _animator = Owner().GetComponent<Engine::Animator>();
    if (HaveMainCollider) {
        if (Engine::Collider* main = MainCollider.Get())
            _mainRigidbody = main->Owner().GetComponent<Engine::Rigidbody>();
    }
    // Comes last, once the references are cached. With the flag off nothing is switched here, and
    // bodies and colliders keep the state they already have.
    if (ActiveRagdollOnAwake) SetRagdoll(true);
}

void RagdollController::RemapReferences(const Engine::ReferenceMap& map) {
    Component::RemapReferences(map);
    MainCollider = map.Remap(MainCollider);
    // Bone is a plain value, so it is the one member of a part that needs no remapping.
    for (Part& p : Parts) {
        p.Rigidbody = map.Remap(p.Rigidbody);
        p.Collider = map.Remap(p.Collider);
        p.Joint = map.Remap(p.Joint);
        p.Transform = map.Remap(p.Transform);
        p.GameObject = map.Remap(p.GameObject);
    }
}

void RagdollController::SetRagdoll(bool activate) {
    // The animator stops first, so that it does not go on posing bones that the bodies are about
    // to move.
    if (Engine::Animator* animator = FindAnimator()) animator->SetEnabled(!activate);
    for (Part& p : Parts) {
        if (Engine::Rigidbody* body = p.Rigidbody.Get()) body->SetIsKinematic(!activate);
    }
    if (HaveMainCollider) {
        Engine::Collider* main = MainCollider.Get();
        // Covers a call made before Awake, or a main collider assigned after it.
        if (!_mainRigidbody && main) _mainRigidbody = main->Owner().GetComponent<Engine::Rigidbody>();
        if (Engine::Rigidbody* body = _mainRigidbody.Get()) body->SetIsKinematic(activate);
        if (main) main->SetEnabled(!activate);
    }
    SetCollidersActive(activate);
    const bool wasRagdolled = IsRagdolled;
    IsRagdolled = activate;
    // IsRagdolled is already updated at this point, so a listener that calls SetRagdoll(true) does
    // not raise the event again.
    if (activate && !wasRagdolled) OnCharacterRagdolled.Invoke();
}

// Can be called alone to switch only the colliders: bodies, animator and IsRagdolled stay as they
// are. The main collider gets the opposite state to the parts.
void RagdollController::SetCollidersActive(bool activate) {
    if (HaveMainCollider) {
        if (Engine::Collider* main = MainCollider.Get()) main->SetEnabled(!activate);
    }
    for (Part& p : Parts) {
        if (Engine::Collider* c = p.Collider.Get()) c->SetEnabled(activate);
    }
}

void RagdollController::AddForce(BoneName boneName, Engine::Vector3 force, Engine::ForceMode mode) {
    for (Part& p : Parts) {
        if (p.Bone != boneName) continue;
        if (Engine::Rigidbody* body = p.Rigidbody.Get()) body->AddForce(force, mode);
    }
}

// Names with no matching part have no effect, and an empty list does nothing.
void RagdollController::AddForce(const std::vector<BoneName>& boneNames, Engine::Vector3 force,
                                 Engine::ForceMode mode) {
    for (Part& p : Parts) {
        Engine::Rigidbody* body = p.Rigidbody.Get();
        if (!body) continue;
        for (BoneName b : boneNames) {
            if (b == p.Bone) body->AddForce(force, mode);  // a bone listed twice is pushed twice
        }
    }
}

void RagdollController::AddForceToAllParts(Engine::Vector3 force, Engine::ForceMode mode) {
    for (Part& p : Parts) {
        if (Engine::Rigidbody* body = p.Rigidbody.Get()) body->AddForce(force, mode);
    }
}

// Adds the masses the bodies have now, so a part without a body counts as zero.
float RagdollController::GetTotalMass() const {
    float total = 0.0f;
    for (const Part& p : Parts) {
        if (const Engine::Rigidbody* body = p.Rigidbody.Get()) total += body->Mass();
    }
    return total;
}

void RagdollController::SetTotalMass(float totalWeight) {
    int skipped = 0;
    for (Part& p : Parts) {
        // A part with a bone outside the fifteen has no share: it keeps its mass, the rest go on.
        if (!IsKnown(p.Bone)) {
            ++skipped;
            continue;
        }
        // Shares of absent bones are not spread over the others. With 70 kg and no hand parts
        // (0.01 each), the bodies add up to 68.6 kg.
        if (Engine::Rigidbody* body = p.Rigidbody.Get()) body->SetMass(totalWeight * MassShare(p.Bone));
    }
    if (skipped > 0) {
        Engine::Log::Warning("RagdollController.SetTotalMass: " + std::to_string(skipped) +
                                 " part(s) with a bone that is not one of the fifteen kept their mass",
                             &Owner());
    }
}

// Searches from the end, so the last part wins if a bone is listed twice. The result is a copy,
// and a bone that is not found gives a default Part whose Bone reads Hips; test Empty() to tell
// the two apart.
RagdollController::Part RagdollController::GetBodyPart(BoneName bone) const {
    for (auto it = Parts.rbegin(); it != Parts.rend(); ++it) {
        if (it->Bone == bone) return *it;
    }
    return Part{};
}

// The range is checked before the loop, so a refused layer leaves all parts unchanged.
void RagdollController::SetPartLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Engine::Log::Warning("RagdollController.SetPartLayer: layer " + std::to_string(layer) + " is outside 0..31",
                             &Owner());
        return;
    }
    for (Part& p : Parts) {
        if (Engine::SceneObject* o = p.GameObject.Get()) o->SetLayer(layer);
    }
}

void RagdollController::SetCollisionDetectionMode(Engine::CollisionDetectionMode mode) {
    for (Part& p : Parts) {
        if (Engine::Rigidbody* body = p.Rigidbody.Get()) body->SetDetectionMode(mode);
    }
}

void RagdollController::SetGravityActive(bool value) {
    for (Part& p : Parts) {
        if (Engine::Rigidbody* body = p.Rigidbody.Get()) body->SetUseGravity(value);
    }
}

// Destroys only the components listed in Parts; the bone objects stay. Within a part the joint
// goes before the body it belongs to. Clearing the list makes a second call do nothing.
void RagdollController::DeleteRagdoll() {
    if (Parts.empty()) return;
    Engine::World& world = GetWorld();
    for (Part& p : Parts) {
        if (Engine::Collider* c = p.Collider.Get()) world.Destroy(*c);
        if (Engine::Joint* j = p.Joint.Get()) world.Destroy(*j);
        if (Engine::Rigidbody* b = p.Rigidbody.Get()) world.Destroy(*b);
    }
    Parts.clear();
}

void RagdollController::Initialize() {
    FindAnimator();
    // Replaces the old list instead of adding to it, so it can be run again after the skeleton
    // changes.
    Parts = InitializeParts();
}

std::vector<RagdollController::Part> RagdollController::InitializeParts() {
    std::vector<Part> parts;
    for (Engine::HumanoidBone bone : SkeletonOrder) {
        Part p = GetPart(bone);
        // A bone missing from the skeleton comes back with Bone set but no references, which
        // counts as empty and is dropped. The list can therefore be shorter than fifteen, and an
        // index into it is not a BoneName value.
        if (!p.Empty()) parts.push_back(p);
    }
    return parts;
}

// Matches the engine's bone to a BoneName by name, then collects the components on that bone's
// object. References stay empty for components the object lacks.
RagdollController::Part RagdollController::GetPart(Engine::HumanoidBone bone) {
    Part part;
    const std::string_view humanName = Engine::HumanBoneName(bone);
    int index = UnknownBone;
    for (size_t i = 0; i < BoneNames.size(); ++i) {
        if (BoneNames[i] == humanName) index = static_cast<int>(i);
    }
    if (index == UnknownBone) {
        Engine::Log::Warning("RagdollController: \"" + std::string(humanName) + "\" is not a ragdoll bone; skipped",
                             HasOwner() ? &Owner() : nullptr);
        return part;
    }
    part.Bone = static_cast<BoneName>(index);
    Engine::Animator* animator = FindAnimator();
    Engine::Transform* t = animator ? animator->BoneTransform(bone) : nullptr;
    if (!t) return part;  // a partial skeleton: the bone is left out
    Engine::SceneObject& o = t->Owner();
    part.Transform = t;
    part.GameObject = &o;
    part.Rigidbody = o.GetComponent<Engine::Rigidbody>();
    part.Collider = o.GetComponent<Engine::Collider>();
    part.Joint = o.GetComponent<Engine::Joint>();
    if (!part.Collider && part.Rigidbody) {
        // A bone's collider may sit on a child whose name extends the bone's name.
        const std::string& bodyName = part.Rigidbody->Owner().Name;
        for (const auto& child : part.Rigidbody->Owner().Children()) {
            // The name may appear anywhere in the child's name: for a body named "Head", a child
            // "HeadCollider" matches. Only direct children are searched, and the first match with
            // a collider is taken.
            if (child->Name.find(bodyName) == std::string::npos) continue;
            if (auto* c = child->GetComponent<Engine::Collider>()) {
                part.Collider = c;
                break;
            }
        }
    }
    return part;
}

}  // namespace Brindle::Scripts::Utilities
