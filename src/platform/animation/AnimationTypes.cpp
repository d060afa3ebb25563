// Scene-file registration of the animation module.
#include "platform/animation/Animator.h"
#include "platform/animation/CharacterPose.h"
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
