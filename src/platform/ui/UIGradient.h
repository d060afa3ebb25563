#pragma once
// A two-colour gradient over the UI graphic on the same object: LinearColor1 at the top (or
// left), LinearColor2 at the bottom (or right), multiplied with the graphic's colour.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Engine {

enum class GradientDirection { Vertical = 0, Horizontal = 1 };

class UIGradient final : public Component {
public:
    Color LinearColor1 = Color::White();
    Color LinearColor2 = Color::White();
    GradientDirection Direction = GradientDirection::Vertical;

    // Colour at a normalised point of the rectangle (0..1 from the bottom-left).
    Color ColorAt(Vector2 normalized) const;
};

}  // namespace Engine
