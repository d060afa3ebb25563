/*
 * Small value types for positions, directions and sizes, with the maths done component by
 * component. Operators return new vectors except for the compound assignments, which change the
 * left side and return it. The static helpers build on the operators and on each other: Distance
 * measures a difference with Magnitude, and Lerp hands its adjusted t to LerpUnclamped.
 * Normalized, MoveTowards, ClampMagnitude and Project test the length before dividing by it, while
 * operator/ divides by whatever it is given.
 */
#pragma once
// 3D vector. World axes: y up, z forward, x right (left-handed).
#include <cmath>

#include "platform/math/Scalar.h"
#include "platform/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // A Vector2 turns into a Vector3 silently with z = 0. The way back drops z, so it has to be
    // written as a cast.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    // Index 0 is x, 1 is y, and every other value selects z, so callers must keep i within 0..2.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison without tolerance: a vector holding NaN is unequal even to itself, and 0.0
    // equals -0.0.
    constexpr bool operator==(const Vector3&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Skips the square root, so compare it with a squared limit: (3, 4, 0) gives 25 here and 5
    // from Magnitude.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; zero for vectors shorter than 1e-5.
    Vector3 Normalized() const {
        float m = Magnitude();
        // A NaN length also fails this test and gives zero.
        return m > 1e-5f ? *this / m : Zero();
    }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments sets the sign: Cross(Right, Up) is (0, 0, 1), which is Forward, and
    // swapping them gives Back.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // fmin and fmax return the other operand when one is NaN, so a NaN component survives only if
    // both inputs have it.
    static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Engine::Clamp01(t)); }
    // A t outside 0..1 extrapolates: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.Magnitude();
        // Returning target itself once it is within reach prevents overshoot and makes arrival
        // exact: from 0 to 10 in steps of 3 gives 3, 6, 9, 10. The zero test matters for a
        // negative maxDelta, where the first test fails and d / m would be 0 / 0.
        return (m <= maxDelta || m == 0.0f) ? target : current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float m = v.Magnitude();
        // Scales all components by one factor to keep the direction: (3, 4, 0) limited to 2.5 is
        // multiplied by 0.5 and becomes (1.5, 2, 0).
        return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
    }
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sq = Dot(onNormal, onNormal);
        // Dividing by the squared length lets onNormal have any usable length: (2, 3, 0) onto (2,
        // 0, 0) is 4 / 4 times onNormal, so (2, 0, 0). The limit is on the square, so it
        // corresponds to a length of 1e-6.
        return sq < 1e-12f ? Zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector3 from, Vector3 to);
    static Vector3 DampTowards(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                               float maxSpeed = Engine::Infinity);
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct Vector3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace Engine
