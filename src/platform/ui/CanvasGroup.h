#pragma once
// Fades, disables and un-blocks a whole UI subtree. Groups nest: alphas multiply and flags
// combine up the hierarchy until a group with IgnoreParentGroups.
#include "platform/core/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup final : public Component {
public:
    float Alpha = 1.0f;          // 0..1, multiplies every graphic below
    bool Interactable = true;    // false: buttons below do not react
    bool BlocksRaycasts = true;  // false: graphics below are not hit by the pointer
    bool IgnoreParentGroups = false;

    float GetAlpha() const { return Alpha; }
    void SetAlpha(float a) { Alpha = a; }

    // Combined over the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace Engine
