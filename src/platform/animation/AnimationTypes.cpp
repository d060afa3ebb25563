// Scene-file registration of the animation module.
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPose.h"
#include "platform/animation/ContinuousRotation.h"
#include "platform/scene/TypeBuilder.h"

namespace Engine {

// Ties the text names used in scene files to C++ enum values and member pointers. The two sides
// are independent: a member can be renamed here without touching scenes, but a changed string no
// longer matches files already written with it.
void RegisterAnimationTypes(TypeRegistry& r) {
    // Each name is paired with its value explicitly, so a row does not depend on its position.
    // Count has no row because it is the number of bones, not a bone. A bone added to the enum
    // needs a row here and an entry in HumanBoneName's table.
    r.Enum<HumanoidBone>("HumanoidBone", {{"Hips", HumanoidBone::Hips},
                                          {"LeftUpperLeg", HumanoidBone::LeftUpperLeg},
                                          {"RightUpperLeg", HumanoidBone::RightUpperLeg},
                                          {"LeftLowerLeg", HumanoidBone::LeftLowerLeg},
                                          {"RightLowerLeg", HumanoidBone::RightLowerLeg},
                                          {"LeftFoot", HumanoidBone::LeftFoot},
                                          {"RightFoot", HumanoidBone::RightFoot},
                                          {"Spine", HumanoidBone::Spine},
                                          {"Chest", HumanoidBone::Chest},
                                          {"Neck", HumanoidBone::Neck},
                                          {"Head", HumanoidBone::Head},
                                          {"LeftShoulder", HumanoidBone::LeftShoulder},
                                          {"RightShoulder", HumanoidBone::RightShoulder},
                                          {"LeftUpperArm", HumanoidBone::LeftUpperArm},
                                          {"RightUpperArm", HumanoidBone::RightUpperArm},
                                          {"LeftLowerArm", HumanoidBone::LeftLowerArm},
                                          {"RightLowerArm", HumanoidBone::RightLowerArm},
                                          {"LeftHand", HumanoidBone::LeftHand},
                                          {"RightHand", HumanoidBone::RightHand},
                                          {"UpperChest", HumanoidBone::UpperChest}});
    // The parameter values and BoneNames are not part of this registration; parameters come into
    // being when code first sets them.
    r.Component<Animator>("Animator").Field("Speed", &Animator::Speed);
    // Space is the type of ContinuousRotation's RotationSpace field, registered next.
    r.Enum<Space>("Space", {{"World", Space::World}, {"Self", Space::Self}});
    // The rate is a vector with one value per axis: (0, 90, 0) makes a quarter turn about y each
    // second. Its default is zero, which leaves the object still.
    r.Component<ContinuousRotation>("ContinuousRotation")
        .Field("DegreesPerSecond", &ContinuousRotation::DegreesPerSecond)
        .Field("RotationSpace", &ContinuousRotation::RotationSpace);
    // Registers the settings but not the running state (_phase, _idle, _run, _attack), which
    // starts from its initialisers with no attack playing. The parameter and node names are looked
    // up again on each Advance, so a changed name takes effect at the next pose.
    r.Component<CharacterPose>("CharacterPose")
        .Field("SpeedParameter", &CharacterPose::SpeedParameter)
        .Field("AttackParameter", &CharacterPose::AttackParameter)
        .Field("RunSpeed", &CharacterPose::RunSpeed)
        .Field("StepsPerSecond", &CharacterPose::StepsPerSecond)
        .Field("SwingDegrees", &CharacterPose::SwingDegrees)
        .Field("BobHeight", &CharacterPose::BobHeight)
        .Field("LeanDegrees", &CharacterPose::LeanDegrees)
        .Field("AttackSeconds", &CharacterPose::AttackSeconds)
        .Field("BodyNode", &CharacterPose::BodyNode)
        .Field("HeadNode", &CharacterPose::HeadNode)
        .Field("LeftArmNode", &CharacterPose::LeftArmNode)
        .Field("RightArmNode", &CharacterPose::RightArmNode)
        .Field("LeftLegNode", &CharacterPose::LeftLegNode)
        .Field("RightLegNode", &CharacterPose::RightLegNode);
}

}  // namespace Engine
