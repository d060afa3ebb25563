#pragma once
// Animation controller: named parameters (floats, ints, bools, triggers) that drive a character's
// animation, and the humanoid skeleton's bones found by name.
//
// Damped floats: SetFloat(id, value, dampTime, deltaTime) moves the stored value toward `value`
// as  current = value + (current - value) * exp(-deltaTime / dampTime),  so n calls of dt each
// give the same result as one call of n * dt (frame-rate independent). dampTime <= 0 sets at once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/SmallBlocks.h"
#include "platform/core/Transform.h"

namespace Engine {

enum class HumanoidBone {
    Hips = 0,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    UpperChest,
    Count
};

// Bone name as the skeleton names it by default ("LeftUpperLeg"); also matched with a
// "mixamorig:" style prefix ("prefix:LeftUpperLeg") and case-insensitively.
std::string_view HumanBoneName(HumanoidBone bone);

enum class ParameterKind { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

class Animator final : public Component {
public:
    // Stable 32-bit id of a parameter name (FNV-1a); never 0, so 0 can mean "not computed".
    static int ParameterId(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(ParameterId(name), value); }
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(ParameterId(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(ParameterId(name)); }
    float GetFloat(int id) const;

    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(ParameterId(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(ParameterId(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(ParameterId(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(ParameterId(name)); }

    // Triggers stay set until consumed (by a transition, ConsumeTrigger) or reset.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(ParameterId(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(ParameterId(name)); }
    bool IsTriggerSet(int id) const;
    // True once per firing: clears the trigger.
    bool ConsumeTrigger(int id);
    // How often each trigger was fired (tests and the overlay).
    int TriggerCount(int id) const;

    float Speed = 1.0f;

    // Humanoid bones: the descendant named after the bone (see HumanBoneName) unless BoneNames
    // maps it to another name. Null when the skeleton lacks it.
    Transform* BoneTransform(HumanoidBone bone) const;
    std::unordered_map<int, std::string> BoneNames;  // key: static_cast<int>(HumanoidBone)
    bool IsHuman() const { return BoneTransform(HumanoidBone::Hips) != nullptr; }

private:
    struct Parameter {
        ParameterKind Type = ParameterKind::Float;
        float Float = 0.0f;
        int Int = 0;
        bool Bool = false;
        int Fired = 0;
    };
    Parameter& Get(int id, ParameterKind type);
    // Entries from small blocks: a parameter first set mid-game (a trigger) costs no allocation.
    std::unordered_map<int, Parameter, std::hash<int>, std::equal_to<int>,
                       SmallBlockAllocator<std::pair<const int, Parameter>>>
        _params;
};

}  // namespace Engine
