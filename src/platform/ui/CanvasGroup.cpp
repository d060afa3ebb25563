/*
 * Combines the settings of the enabled canvas groups from an object upwards, by product for alpha
 * and by logical AND for the flags. With no group found, the results stay 1 and true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"

namespace Engine {

namespace {
template <class F>
void ForGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            auto* g = detail::ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->Enabled()) continue;
            visit(*g);
            // Acted on only after the component loop, so other groups on this object still count.
            // Alphas 0.5 here and 0.5 on the parent give 0.25, or 0.5 if this is set.
            stop = stop || g->IgnoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) { a *= g.Alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) { ok = ok && g.Interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts; });
    return ok;
}

}  // namespace Engine
