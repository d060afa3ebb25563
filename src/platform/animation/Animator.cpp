/*
 * Keeps animation parameters in a map keyed by hashed name, and finds skeleton bones by searching
 * the object's descendants. Setters go through Get, which creates a missing entry, while readers
 * look up without creating, so an unknown id reads as zero or false. Triggers are stored in the
 * same Bool field as bools, with a firing count beside it. BoneTransform picks a name, then hands
 * it to a depth-first search.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "platform/core/SceneObject.h"

namespace Engine {

std::string_view HumanBoneName(HumanoidBone bone) {
    // Indexed by the enum's value, so the order must match HumanoidBone. Count and anything beyond
    // it give an empty name.
    static constexpr std::string_view names[] = {"Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg",
                                                 "RightLowerLeg", "LeftFoot",     "RightFoot",     "Spine",
                                                 "Chest",         "Neck",         "Head",          "LeftShoulder",
                                                 "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
                                                 "RightLowerArm", "LeftHand",     "RightHand",     "UpperChest"};
    const auto i = static_cast<size_t>(bone);
    return i < std::size(names) ? names[i] : std::string_view{};
}

int Animator::ParameterId(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast stops a negative char from being sign-extended: byte 0xE9 must enter the hash
        // as 0xE9, not 0xFFFFFFE9.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    if (h == 0) h = 1;
    return static_cast<int>(h);
}

Animator::Parameter& Animator::Get(int id, ParameterKind type) {
    auto [it, added] = _params.try_emplace(id);
    // The first setter decides Type; a later setter of another kind writes its own field and
    // leaves Type alone.
    if (added) it->second.Type = type;
    return it->second;
}

void Animator::SetFloat(int id, float value) { Get(id, ParameterKind::Float).Float = value; }

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    Parameter& p = Get(id, ParameterKind::Float);
    if (dampTime <= 0.0f || !std::isfinite(dampTime)) {
        p.Float = value;
        return;
    }
    // A negative step would make the factor below exceed 1 and push the value away from its
    // target.
    const float dt = std::max(deltaTime, 0.0f);
    // From 0 toward 10 with dampTime and dt both 0.1, the factor is exp(-1), about 0.37, so the
    // result is about 6.3.
    p.Float = value + (p.Float - value) * std::exp(-dt / dampTime);
}

float Animator::GetFloat(int id) const {
    auto it = _params.find(id);
    return it == _params.end() ? 0.0f : it->second.Float;
}

void Animator::SetInteger(int id, int value) { Get(id, ParameterKind::Int).Int = value; }
int Animator::GetInteger(int id) const {
    auto it = _params.find(id);
    return it == _params.end() ? 0 : it->second.Int;
}
void Animator::SetBool(int id, bool value) { Get(id, ParameterKind::Bool).Bool = value; }
bool Animator::GetBool(int id) const {
    auto it = _params.find(id);
    return it != _params.end() && it->second.Bool;
}

void Animator::SetTrigger(int id) {
    Parameter& p = Get(id, ParameterKind::Trigger);
    p.Bool = true;
    // Counts firings, not uses: two firings before one ConsumeTrigger count 2 but are consumed
    // once.
    ++p.Fired;
}
void Animator::ResetTrigger(int id) {
    auto it = _params.find(id);
    if (it != _params.end()) it->second.Bool = false;
}
bool Animator::IsTriggerSet(int id) const { return GetBool(id); }
bool Animator::ConsumeTrigger(int id) {
    auto it = _params.find(id);
    if (it == _params.end() || !it->second.Bool) return false;
    it->second.Bool = false;
    return true;
}
int Animator::TriggerCount(int id) const {
    auto it = _params.find(id);
    return it == _params.end() ? 0 : it->second.Fired;
}

namespace {
bool NameMatches(const std::string& objectName, std::string_view bone) {
    std::string_view n = objectName;
    // Cuts at the last colon, so nested prefixes such as "a:b:Hips" still leave "Hips".
    if (auto colon = n.rfind(':'); colon != std::string_view::npos) n = n.substr(colon + 1);
    if (n.size() != bone.size()) return false;
    for (size_t i = 0; i < n.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the casts.
        if (std::tolower(static_cast<unsigned char>(n[i])) != std::tolower(static_cast<unsigned char>(bone[i])))
            return false;
    }
    return true;
}

Transform* FindBone(const SceneObject& o, std::string_view bone) {
    // A child is tested before its own subtree and siblings go in order, so the first match wins
    // when names repeat. The starting object itself is not tested.
    for (const auto& child : o.Children()) {
        if (NameMatches(child->Name, bone)) return &child->GetTransform();
        if (Transform* t = FindBone(*child, bone)) return t;
    }
    return nullptr;
}
}  // namespace

Transform* Animator::BoneTransform(HumanoidBone bone) const {
    if (!HasOwner()) return nullptr;
    auto it = BoneNames.find(static_cast<int>(bone));
    const std::string_view name = it != BoneNames.end() ? std::string_view(it->second) : HumanBoneName(bone);
    if (name.empty()) return nullptr;
    return FindBone(Owner(), name);
}

}  // namespace Engine
