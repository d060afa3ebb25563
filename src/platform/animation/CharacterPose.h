#pragma once
// Procedural poses for a model with separate limb nodes, driven by the animation controller's
// parameters: a float speed blends idle (breathing, arms at rest) into a run (legs and arms
// swinging, body bobbing and leaning), and a trigger plays one attack swing of the right arm.
//
// Needs an Animator and a ModelRenderer on the same object; nodes missing from the model are
// simply not moved. Runs in the late-frame step, after the frame's parameter writes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {

class Animator;
class ModelRenderer;

class CharacterPose final : public Component {
public:
    std::string SpeedParameter = "Speed";
    std::string AttackParameter = "Attack";
    float RunSpeed = 1.0f;        // speed parameter value of a full run
    float StepsPerSecond = 2.6f;  // full leg cycles per second at a full run
    float SwingDegrees = 38.0f;   // leg swing at a full run (arms swing 0.8 of it)
    float BobHeight = 0.06f;      // body lift per step at a full run, metres
    float LeanDegrees = 9.0f;     // forward lean at a full run
    float AttackSeconds = 0.4f;   // one attack swing

    // Node names of the model.
    std::string BodyNode = "Body";
    std::string HeadNode = "Head";
    std::string LeftArmNode = "LeftArm";
    std::string RightArmNode = "RightArm";
    std::string LeftLegNode = "LeftLeg";
    std::string RightLegNode = "RightLeg";

    void LateUpdate() override;
    // Applies the pose for the current parameters after `deltaTime` seconds (LateUpdate's work).
    void Advance(float deltaTime);

    // 0 idle .. 1 full run, as last applied; the attack's progress 0..1, or -1 when none plays.
    float RunBlend() const { return _run; }
    float AttackProgress() const { return _attack < 0.0f ? -1.0f : _attack; }

private:
    float _phase = 0.0f;  // leg cycle, radians
    float _idle = 0.0f;   // breathing clock, seconds
    float _run = 0.0f;
    float _attack = -1.0f;
};

}  // namespace Engine
