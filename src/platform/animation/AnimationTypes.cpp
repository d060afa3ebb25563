// Scene-file registration of the animation module.
#include "platform/animation/Animator.h"
#include "platform/animation/ContinuousRotation.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

void RegisterAnimationTypes(TypeRegistry& r) {
    r.Enum<HumanBodyBones>("HumanBodyBones",
                           {{"Hips", HumanBodyBones::Hips}, {"LeftUpperLeg", HumanBodyBones::LeftUpperLeg},
                            {"RightUpperLeg", HumanBodyBones::RightUpperLeg}, {"LeftLowerLeg", HumanBodyBones::LeftLowerLeg},
                            {"RightLowerLeg", HumanBodyBones::RightLowerLeg}, {"LeftFoot", HumanBodyBones::LeftFoot},
                            {"RightFoot", HumanBodyBones::RightFoot}, {"Spine", HumanBodyBones::Spine},
                            {"Chest", HumanBodyBones::Chest}, {"Neck", HumanBodyBones::Neck}, {"Head", HumanBodyBones::Head},
                            {"LeftShoulder", HumanBodyBones::LeftShoulder}, {"RightShoulder", HumanBodyBones::RightShoulder},
                            {"LeftUpperArm", HumanBodyBones::LeftUpperArm}, {"RightUpperArm", HumanBodyBones::RightUpperArm},
                            {"LeftLowerArm", HumanBodyBones::LeftLowerArm}, {"RightLowerArm", HumanBodyBones::RightLowerArm},
                            {"LeftHand", HumanBodyBones::LeftHand}, {"RightHand", HumanBodyBones::RightHand},
                            {"UpperChest", HumanBodyBones::UpperChest}});
    r.Component<Animator>("Animator").Field("Speed", &Animator::Speed);
    r.Enum<Space>("Space", {{"World", Space::World}, {"Self", Space::Self}});
    r.Component<ContinuousRotation>("ContinuousRotation")
        .Field("DegreesPerSecond", &ContinuousRotation::DegreesPerSecond)
        .Field("RotationSpace", &ContinuousRotation::RotationSpace);
}

}  // namespace Engine
