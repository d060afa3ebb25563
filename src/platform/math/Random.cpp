/*
 * Keeps one process-wide generator state and derives floats, ints and points in space from its
 * 64-bit output. Each draw goes through NextBits and advances that state, so adding, removing or
 * reordering draws changes all later results until InitState reseeds.
 */
#include "platform/math/Random.h"

#include <cmath>

#include "platform/math/PortableMath.h"

namespace Engine::Random {
namespace {

// xoshiro256** seeded through splitmix64.
struct State {
    uint64_t s[4];
};

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(uint64_t seed) {
    State st{};
    for (auto& v : st.s) v = SplitMix(seed);
    return st;
}

// Built on first use from a fixed seed, so draws made before InitState are repeatable too.
State& Current() {
    static State state = Seeded(0x5EEDull);
    return state;
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void InitState(uint64_t seed) { Current() = Seeded(seed); }

uint64_t NextBits() {
    auto& s = Current().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes below; the order of these updates defines the sequence.
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Value() {
    // 24 random bits over [0, 2^24 - 1] gives both ends inclusive.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    // An empty range returns without consuming a draw.
    if (max <= min) return min;
    // Widening first keeps the full int range from overflowing the subtraction.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(NextBits() % span));
}

Vector3 OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, 2.0f * Engine::Pi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * Engine::PortableMath::Cos(a), r * Engine::PortableMath::Sin(a), z};
}

// The cube root spreads points evenly by volume: a Value of 0.125 gives radius 0.5, which encloses
// one eighth of the ball.
Vector3 InsideUnitSphere() { return OnUnitSphere() * Engine::PortableMath::Cbrt(Value()); }

}  // namespace Engine::Random
