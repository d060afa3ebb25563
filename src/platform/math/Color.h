#pragma once
// Linear RGBA colour, 32-bit float channels. Nothing here clamps unless its name says so.
#include "platform/math/Scalar.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Engine::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

    // Hue, saturation and value in 0..1 (hue wraps). Not clamped: channels above 1 give a value above 1.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // Colour from hue, saturation and value with alpha 1. With hdr false the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

constexpr Color operator*(float s, Color c) { return c * s; }

}  // namespace Engine
