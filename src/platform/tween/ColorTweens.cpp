/*
 * Builds tweens for UI elements and materials out of the generic To, which gets a getter, a
 * setter, the end value, the duration and the target object. The lambdas hold a bare pointer to
 * that same object, so passing it as the target matters: the tween then stops with the object
 * instead of calling through a dangling pointer.
 */
#include "platform/tween/ColorTweens.h"

#include <string>

namespace Engine {

Tween Tweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return To<Vector2>([r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end,
                       duration, &rect);
}

Tween Tweens::AnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return To<float>([r] { return r->AnchoredPosition().x; },
                     [r](float x) {
                         // Only x is driven; y is read afresh on each update, so an AnchorPosY
                         // tween or other code can move y at the same time.
                         r->SetAnchoredPosition({x, r->AnchoredPosition().y});
                     },
                     end, duration, &rect);
}

Tween Tweens::AnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return To<float>([r] { return r->AnchoredPosition().y; },
                     [r](float y) {
                         // The counterpart of AnchorPosX: the current x is written back unchanged.
                         r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                     },
                     end, duration, &rect);
}

// Inside Tweens the plain name Color means these functions, so the value type has to be written
// Engine::Color.
Tween Tweens::Color(Material& material, Engine::Color end, float duration) {
    Material* m = &material;
    return To<Engine::Color>([m] { return m->GetColor(); }, [m](Engine::Color c) { m->SetColor(c); }, end, duration,
                             &material);
}

Tween Tweens::Color(Material& material, std::string_view property, Engine::Color end, float duration) {
    // Getter and setter each own a copy of the name, because the characters behind the view may be
    // gone once this call returns.
    Material* m = &material;
    // The property name is kept by the tween; a std::string capture may allocate once per tween.
    return To<Engine::Color>([m, p = std::string(property)] { return m->GetColor(p); },
                             [m, p = std::string(property)](Engine::Color c) { m->SetColor(p, c); }, end, duration,
                             &material);
}

Tween Tweens::Fade(Material& material, float alpha, float duration) {
    Material* m = &material;
    // Red, green and blue are taken from the material at each update, so only alpha is
    // overwritten.
    return To<float>([m] { return m->GetColor().a; }, [m](float a) { m->SetColor(m->GetColor().WithAlpha(a)); }, alpha,
                     duration, &material);
}

Tween Tweens::Color(Graphic& graphic, Engine::Color end, float duration) {
    Graphic* g = &graphic;
    return To<Engine::Color>([g] { return g->GetColor(); }, [g](Engine::Color c) { g->SetColor(c); }, end, duration,
                             &graphic);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return To<float>([g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, &graphic);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return To<float>([g] { return g->GetAlpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, &group);
}

}  // namespace Engine
