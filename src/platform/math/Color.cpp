/*
 * Converts colours between RGB and hue, saturation and value. RGBToHSV finds the largest channel
 * and passes its offset on a six-part hue circle to HsvFromDominant; HSVToRGB cuts the same circle
 * into six sectors and blends within one. Input alpha is ignored.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

void HsvFromDominant(float offset, float dominant, float c1, float c2, float& h, float& s, float& v) {
    v = dominant;
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    float smallest = std::min(c1, c2);
    float diff = v - smallest;
    if (diff != 0.0f) {
        s = diff / v;
        h = offset + (c1 - c2) / diff;
    } else {
        s = 0.0f;
        h = offset + (c1 - c2);
    }
    h /= 6.0f;
    // Red-dominant colours with more blue than green land below zero and wrap: (1, 0, 0.5) gives
    // -0.5 / 6, then about 0.917.
    if (h < 0.0f) h += 1.0f;
}

}  // namespace

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    // The strict comparisons send greys to the red case, where equal channels give hue 0.
    if (c.b > c.g && c.b > c.r) {
        HsvFromDominant(4.0f, c.b, c.r, c.g, h, s, v);
    } else if (c.g > c.r) {
        HsvFromDominant(2.0f, c.g, c.b, c.r, h, s, v);
    } else {
        HsvFromDominant(0.0f, c.r, c.g, c.b, h, s, v);
    }
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color out = White();
    if (s == 0.0f) {
        out = {v, v, v, 1.0f};
    } else if (v == 0.0f) {
        out = Black();
    } else {
        const float h6 = h * 6.0f;
        const int sector = static_cast<int>(std::floor(h6));
        const float t = h6 - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * t);
        const float u = v * (1.0f - s * (1.0f - t));
        // The second modulo keeps negative hues in range: h = -0.1 gives sector -1, which becomes
        // 5.
        switch (((sector % 6) + 6) % 6) {
            case 0: out = {v, u, p, 1.0f}; break;
            case 1: out = {q, v, p, 1.0f}; break;
            case 2: out = {p, v, u, 1.0f}; break;
            case 3: out = {p, q, v, 1.0f}; break;
            case 4: out = {u, p, v, 1.0f}; break;
            default: out = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        out.r = Engine::Clamp01(out.r);
        out.g = Engine::Clamp01(out.g);
        out.b = Engine::Clamp01(out.b);
    }
    return out;
}

}  // namespace Engine
