/*
 * Resolves a graphic's drawn colour and tests screen points against its rectangle. The test takes
 * world corners from the RectTransform, maps them to pixels through the canvas and checks the
 * point against the four edges. A missing RectTransform or canvas counts as a miss.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    return HasOwner() ? Owner().GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    if (!HasOwner()) return nullptr;
    Canvas* c = Owner().GetComponentInParent<Canvas>(true);
    // Climbs to the outermost canvas, whose render mode and camera then decide the pixel mapping.
    return c ? c->RootCanvas() : nullptr;
}

Color Graphic::DrawColor() const {
    Color c = _color * Tint;
    if (HasOwner()) c.a *= CanvasGroup::EffectiveAlpha(Owner());
    return c;
}

namespace {
float Cross2(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
}  // namespace

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    const Canvas* canvas = GetCanvas();
    return canvas && ContainsScreenPoint(screen, *canvas);
}

bool Graphic::ScreenQuad(const Canvas& canvas, Vector2 out[4]) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    for (int i = 0; i < 4; ++i) out[i] = canvas.WorldToScreen(corners[i]);
    return true;
}

bool Graphic::QuadContains(const Vector2 quad[4], Vector2 p) {
    // Inside the (convex) quad: the point is on the same side of every edge.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross2(quad[i], quad[(i + 1) % 4], p);
        anyPositive = anyPositive || c > 0;
        anyNegative = anyNegative || c < 0;
    }
    // Mixed signs mean outside; accepting either sign alone makes the winding irrelevant, and a
    // zero on an edge sets neither flag. For the unit square, (0.5, 0.5) gives four equal signs,
    // while (2, 0.5) gives both.
    return !(anyPositive && anyNegative);
}

bool Graphic::ContainsScreenPoint(Vector2 screen, const Canvas& canvas) const {
    Vector2 s[4];
    return ScreenQuad(canvas, s) && QuadContains(s, screen);
}

}  // namespace Engine
