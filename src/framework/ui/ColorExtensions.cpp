/*
 * Blends the base colour towards white or black in RGB, then raises saturation and value in HSV,
 * both by the number of steps.
 */
#include "framework/ui/ColorExtensions.h"

#include <cstdlib>

namespace Brindle::Scripts::Extensions {

using Engine::Color;

Color ColorExtensions::GetShadedColor(Color c, int shade) {
    if (shade == 0) return c.WithAlpha(1.0f);
    const bool lighter = shade > 0;
    const float steps = static_cast<float>(std::abs(shade));
    // From four steps on the blend is complete, while the lifts below keep growing.
    const float t = Engine::Clamp01(steps * 0.25f);
    const Color towards = Color::LerpUnclamped(c, lighter ? Color::White() : Color::Black(), t);
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(towards, h, s, v);
    s += (lighter ? 0.075f : 0.06f) * steps;
    v += (lighter ? 0.05f : 0.06f) * steps;
    return Color::HSVToRGB(h, s, v, /*hdr=*/true).WithAlpha(1.0f);
}

}  // namespace Brindle::Scripts::Extensions
