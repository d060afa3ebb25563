#pragma once
// Scalar helpers with the engine's conventions: angles in degrees unless a name says radians,
// Lerp clamps its fraction to 0..1, RoundToInt sends exact halves to the even neighbour.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;
inline constexpr float SmallestFloat = 1.401298e-45f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Abs(float v) { return std::fabs(v); }
// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float Repeat(float t, float length) {
    return length != 0.0f ? Clamp(t - std::floor(t / length) * length, 0.0f, length) : 0.0f;
}
// Shortest signed difference between two angles, in -180..180.
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// Critically damped spring towards target; velocity is carried between calls.
float DampTowards(float current, float target, float& velocity, float smoothTime, float deltaTime,
                  float maxSpeed = Infinity);
inline bool IsFinite(float v) { return std::isfinite(v); }

}  // namespace Engine
