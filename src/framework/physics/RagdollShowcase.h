#pragma once
// The props sample's character: builds a capsule humanoid with its ragdoll on its own object,
// walks it back and forth with a simple limb swing, knocks it over every HitEvery seconds (it goes
// limp) and stands it up again LimpFor seconds later where it fell.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

namespace Brindle::Scripts::Utilities {

class RagdollController;

class RagdollShowcase : public Engine::Component {
public:
    float Height = 1.8f;          // metres
    float TotalMass = 70.0f;      // kg over the fifteen bones
    float WalkSpeed = 1.2f;       // m/s
    float WalkHalfLength = 3.0f;  // metres either side of the start
    float HitEvery = 4.0f;        // seconds of walking between knocks (0: never by itself)
    float LimpFor = 2.5f;         // seconds on the ground
    float HitForce = 60.0f;       // impulse on the chest, N s
    bool MoveRoot = true;         // walk the object itself; off when something else carries it
    float StrideRate = 3.0f;      // limb swing, radians of the walk cycle per second
    Engine::Ref<Engine::Material> BodyMaterial;
    Engine::Ref<Engine::Material> HeadMaterial;

    void Awake() override;
    void Update() override;

    // Knocks the character over (sideways impulse on the chest, ragdoll on).
    void Hit();
    // Knocks it over with the given impulse on chest and head.
    void Knock(Engine::Vector3 impulse);
    // Stands it up where its hips lie and returns to walking.
    void GetUp();

    bool IsDown() const;
    RagdollController* Ragdoll() const;

private:
    struct Rest {
        Engine::Ref<Engine::Transform> Bone;
        Engine::Vector3 LocalPosition;
        Engine::Quaternion LocalRotation;
    };
    void Pose(float phase);

    std::vector<Rest> _rest;
    Engine::Vector3 _start{};
    float _walkPhase = 0.0f;
    float _timer = 0.0f;
};

}  // namespace Brindle::Scripts::Utilities
