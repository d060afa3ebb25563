#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const { return HasOwner() ? Owner().GetComponent<RectTransform>() : nullptr; }

Canvas* Graphic::GetCanvas() const {
    if (!HasOwner()) return nullptr;
    Canvas* c = Owner().GetComponentInParent<Canvas>(true);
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

bool Graphic::ContainsScreenPoint(Vector2 screen, const Canvas& canvas) const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return false;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = canvas.WorldToScreen(corners[i]);
    // Inside the (convex) quad: the point is on the same side of every edge.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross2(s[i], s[(i + 1) % 4], screen);
        anyPositive = anyPositive || c > 0;
        anyNegative = anyNegative || c < 0;
    }
    return !(anyPositive && anyNegative);
}

}  // namespace Engine
