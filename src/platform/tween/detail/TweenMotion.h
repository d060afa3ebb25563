#pragma once
// The punch and shake motions: offsets from the start value as pure functions of the tween's
// fraction, so that any step length (and a sequence scrubbing back) gives the same motion.
#include <cmath>
#include <cstdint>

#include "platform/math/PortableMath.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine::detail {

// Back-and-forth swings over the whole tween: `vibrato` per second, at least one.
inline int Swings(int vibrato, float duration) {
    const int n = static_cast<int>(std::lround(static_cast<double>(vibrato) * duration));
    return n < 1 ? 1 : n;
}

// Fraction of the punch vector at fraction t: a sine of `swings` half-waves under a linear decay,
// 0 at both ends. Swings away from the punch direction are scaled by `elasticity` (0: never past
// the start value, 1: as far back as forward).
inline float PunchWave(float t, int swings, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float s = Engine::PortableMath::Sin(3.14159265358979323846f * static_cast<float>(swings) * t) * (1.0f - t);
    return s < 0.0f ? s * elasticity : s;
}

// Deterministic random number in [0, 1) from a seed and a key index.
inline float Hash01(uint32_t seed, uint32_t i, uint32_t salt) {
    uint64_t z = (uint64_t{seed} << 32) ^ (uint64_t{i} * 0x9E3779B97F4A7C15ull) ^ (uint64_t{salt} << 17);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

// Key k of a shake with n keys: zero at both ends; in between the offsets swing back and forth
// along a direction that turns by up to `randomness` degrees from key to key, scaled per axis by
// `strength` and, with fadeOut, shrinking linearly to the end.
inline Vector3 ShakeKey(int k, int n, Vector3 strength, float randomness, bool fadeOut, uint32_t seed) {
    if (k <= 0 || k >= n) return Vector3::Zero();
    const float pi = 3.14159265358979323846f;
    // Base direction of the whole shake, uniform on the sphere.
    const float z0 = Hash01(seed, 0, 1) * 2.0f - 1.0f;
    const float a0 = Hash01(seed, 0, 2) * 2.0f * pi;
    const float r0 = std::sqrt(std::fmax(0.0f, 1.0f - z0 * z0));
    Vector3 dir{r0 * Engine::PortableMath::Cos(a0), r0 * Engine::PortableMath::Sin(a0), z0};
    // This key's deviation: a turn of up to `randomness` degrees about an axis across the direction.
    const float angle = (Hash01(seed, static_cast<uint32_t>(k), 3) * 2.0f - 1.0f) * randomness;
    const float spin = Hash01(seed, static_cast<uint32_t>(k), 4) * 360.0f;
    Vector3 across = Vector3::Cross(dir, std::fabs(dir.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    across = Quaternion::AngleAxis(spin, dir) * across;
    dir = Quaternion::AngleAxis(angle, across) * dir;
    if (k & 1) dir = -dir;
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
    return Vector3::Scale(dir, strength) * fade;
}

inline Vector3 ShakeOffset(float t, int swings, Vector3 strength, float randomness, bool fadeOut, uint32_t seed) {
    const int n = swings < 2 ? 2 : swings;
    if (t <= 0.0f || t >= 1.0f) return Vector3::Zero();
    const float at = t * static_cast<float>(n);
    const int k = static_cast<int>(at);
    const float f = at - static_cast<float>(k);
    const Vector3 a = ShakeKey(k, n, strength, randomness, fadeOut, seed);
    const Vector3 b = ShakeKey(k + 1, n, strength, randomness, fadeOut, seed);
    return Vector3::LerpUnclamped(a, b, f);
}

}  // namespace Engine::detail
