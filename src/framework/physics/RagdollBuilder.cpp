/*
 * Turns a humanoid skeleton into a ragdoll in one step: it checks for a hips bone, adds the
 * physics parts, then has the controller collect them.
 */
#include "framework/physics/RagdollBuilder.h"

#include "framework/physics/HumanoidBuilder.h"
#include "framework/physics/RagdollController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Brindle::Scripts::Utilities {

void RagdollBuilder::Build() {
    auto* animator = Owner().GetComponent<Engine::Animator>();
    if (!animator || !animator->BoneTransform(Engine::HumanoidBone::Hips)) {
        Engine::Log::Error("RagdollBuilder needs an animation controller with a humanoid skeleton", &Owner());
        return;
    }
    BuildRagdollParts(Owner(), TotalMass);
    auto* controller = Owner().GetComponent<RagdollController>();
    if (!controller) controller = &Owner().AddComponent<RagdollController>();
    // Has to follow BuildRagdollParts, because Initialize records the bodies, colliders and joints
    // it finds at that moment. An existing controller is reused and its part list replaced.
    controller->Initialize();
}

}  // namespace Brindle::Scripts::Utilities
