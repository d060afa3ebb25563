#pragma once
// Builds a humanoid out of capsules on a bone tree: the fifteen ragdoll bones named as the
// skeleton names them, each with a capsule model between it and the next bone, under `root`
// (feet at the root's origin, facing +z, about 1.8 m tall). Used by the props sample and tests.
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace Brindle::Scripts::Utilities {

struct HumanoidBuild {
    float Height = 1.8f;  // metres, feet to the top of the head
    Engine::Material* BodyMaterial = nullptr;
    Engine::Material* HeadMaterial = nullptr;
};

// Adds the skeleton (and an Animator on `root`, which finds the bones by name).
void BuildHumanoid(Engine::SceneObject& root, const HumanoidBuild& build);

// Gives every ragdoll bone under the Animator on `root` a body, a capsule collider sized to its
// segment and a joint to its parent bone (knees and elbows hinge, the rest swing and twist), with
// `totalMass` shared by bone. The bodies start kinematic and the colliders off (animated).
void BuildRagdollParts(Engine::SceneObject& root, float totalMass);

}  // namespace Brindle::Scripts::Utilities
