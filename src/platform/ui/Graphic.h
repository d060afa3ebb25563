#pragma once
// Base of drawable UI elements (images, texts): a colour, and whether the element catches the
// pointer (RaycastTarget). Drawn inside the RectTransform on the same object.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Alpha of the colour alone (tweens fade it).
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }

    // Catches pointer presses and blocks what lies below it.
    bool RaycastTarget = true;
    // Multiplied in when drawing (button state tints); not part of the authored colour.
    Color Tint = Color::White();

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Colour as drawn: colour x tint x the canvas groups' alpha.
    Color DrawColor() const;
    // True when the screen point (pixels) falls inside the element's rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // The same on a known root canvas (saves the lookup when testing many graphics).
    bool ContainsScreenPoint(Vector2 screen, const Canvas& canvas) const;
    // The element's corners on the screen (bottom-left, top-left, top-right, bottom-right); false
    // without a RectTransform.
    bool ScreenQuad(const Canvas& canvas, Vector2 out[4]) const;
    // True when the point lies inside the convex quad (edges included).
    static bool QuadContains(const Vector2 quad[4], Vector2 p);

protected:
    Color _color = Color::White();
};

}  // namespace Engine
