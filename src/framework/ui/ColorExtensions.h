#pragma once
// Shades of a base colour for UI theming: each step of `shade` moves a quarter of the way to white
// (positive) or black (negative), then lifts saturation and value a little. Shade 0 is the colour
// itself. The result always has alpha 1 and may leave 0..1 (high dynamic range).
#include "platform/math/Color.h"

namespace Brindle::Scripts::Extensions {

struct ColorExtensions {
    static Engine::Color GetShadedColor(Engine::Color c, int shade);
};

}  // namespace Brindle::Scripts::Extensions
