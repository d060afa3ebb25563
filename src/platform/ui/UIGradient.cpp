#include "platform/ui/UIGradient.h"

namespace Engine {

Color UIGradient::ColorAt(Vector2 p) const {
    // Vertical: colour 1 at the top (y = 1); horizontal: colour 1 at the left (x = 0).
    const float t = Direction == GradientDirection::Vertical ? 1.0f - p.y : p.x;
    return Color::Lerp(LinearColor1, LinearColor2, t);
}

}  // namespace Engine
