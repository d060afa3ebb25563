#pragma once
// Switches a humanoid between animated and simulated. Fifteen bones carry a body, a collider and
// (except the hips) a joint; while animated the bodies are kinematic and their colliders off, and
// an optional main collider carries the character; ragdolled, the animation stops, the bones fall
// and collide, and the main collider steps aside.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace Brindle::Scripts::Utilities {

class RagdollController : public Engine::Component {
public:
    enum class BoneName : int32_t {
        Hips = 0,
        LeftUpperLeg = 1,
        LeftLowerLeg = 2,
        RightUpperLeg = 3,
        RightLowerLeg = 4,
        LeftUpperArm = 5,
        LeftLowerArm = 6,
        RightUpperArm = 7,
        RightLowerArm = 8,
        Chest = 9,
        Head = 10,
        LeftFoot = 11,
        RightFoot = 12,
        LeftHand = 13,
        RightHand = 14,
    };
    static constexpr int BoneCount = 15;
    // The value GetPart gives a bone whose name matches none of the fifteen.
    static constexpr int UnknownBone = 999;

    struct Part {
        Engine::Ref<Engine::Rigidbody> Rigidbody;
        Engine::Ref<Engine::Collider> Collider;
        Engine::Ref<Engine::Joint> Joint;
        BoneName Bone = BoneName::Hips;
        Engine::Ref<Engine::Transform> Transform;
        Engine::Ref<Engine::SceneObject> GameObject;

        bool Empty() const { return !Rigidbody && !Collider && !Joint && !Transform && !GameObject; }
    };

    bool IsRagdolled = false;
    bool HaveMainCollider = false;
    Engine::Ref<Engine::Collider> MainCollider;
    std::vector<Part> Parts;
    bool ActiveRagdollOnAwake = false;
    bool IncludeColliders = false;  // kept for content files; not read
    Engine::ResponseList OnCharacterRagdolled;

    void Awake() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

    // Raises OnCharacterRagdolled only when the character goes from animated to ragdolled.
    void SetRagdoll(bool activate);
    void SetCollidersActive(bool activate);
    void AddForce(BoneName boneName, Engine::Vector3 force, Engine::ForceMode mode);
    void AddForce(const std::vector<BoneName>& boneNames, Engine::Vector3 force, Engine::ForceMode mode);
    void AddForceToAllParts(Engine::Vector3 force, Engine::ForceMode mode);
    float GetTotalMass() const;
    // Shares `totalWeight` over the parts by bone. A part with a bone outside the fifteen stops
    // it with an error (parts before it keep their new masses).
    void SetTotalMass(float totalWeight);
    Part GetBodyPart(BoneName bone) const;
    std::vector<Part>& GetAllBodyPart() { return Parts; }
    // The layer number itself (8 for layer 8); outside 0..31 is refused.
    void SetPartLayer(int layer);
    void SetCollisionDetectionMode(Engine::CollisionDetectionMode mode);
    void SetGravityActive(bool value);
    void DeleteRagdoll();

    // Authoring: the part list from the skeleton.
    void Initialize();
    std::vector<Part> InitializeParts();
    Part GetPart(Engine::HumanoidBone bone);

    // Share of the total mass for a bone (0 outside the fifteen).
    static float MassShare(BoneName bone);
    static std::string_view Name(BoneName bone);

private:
    Engine::Animator* FindAnimator();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Rigidbody> _mainRigidbody;
};

}  // namespace Brindle::Scripts::Utilities
