/*
 * Turns a tween's linear progress t into an eased fraction that the caller uses to blend from
 * start to end. EaseValue is the entry point: it switches on the curve and either computes the
 * formula in place or hands over to the power, bounce and elastic helpers above it. The functions
 * keep no state, so a given t yields the same result in whatever order steps arrive. Progress is
 * expected in 0..1 and is not clamped; Back and Elastic results may leave that range on purpose.
 */
#pragma once
// The easing formulas, inline, so the tween update can specialise its loop on the curve (see
// Eases::Evaluate for what the curves and the parameters mean). `a` and `b` negative pick the
// curve's defaults; Ease::Unset is resolved by the caller.
#include <cmath>

#include "platform/tween/Ease.h"

#include "platform/math/PortableMath.h"

namespace Engine::detail {

inline constexpr float EasePi = 3.14159265358979323846f;
inline constexpr float EaseTwoPi = 2.0f * EasePi;

// Multiplies n - 1 times, so n is expected to be 1 or more; a smaller n returns t unchanged.
inline float PowIn(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
inline float PowOut(float t, int n) { return 1.0f - PowIn(1.0f - t, n); }
// Each half is squeezed to half size and they meet at 0.5. With n = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
inline float PowInOut(float t, int n) {
    if (t < 0.5f) return PowIn(2.0f * t, n) * 0.5f;
    return 1.0f - PowIn(2.0f - 2.0f * t, n) * 0.5f;
}

inline float OutBounce(float t) {
    // Equals d squared, which makes the arcs join at height 1: the first ends at t = 1/d, where n
    // * t * t is 1. Change n and d only together.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Centres t on this arc's lowest point. At its edges t is 0.5/d away, adding 0.25 to the
        // 0.75 floor.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
inline float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Phase shift of the elastic sine so the curve meets 0 and 1 at its ends.
inline float ElasticShift(float& amplitude, float period) {
    // Asin needs an argument of at most 1, so smaller amplitudes are raised to 1. The reference
    // passes the raised value back for the caller's sine to use.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / EaseTwoPi * Engine::PortableMath::Asin(1.0f / amplitude);
}

// With the default parameters the elastic phase shift is a constant.
inline float ElasticDefaultShift(float period) { return period / 4.0f; }

[[gnu::always_inline]] inline float EaseValue(Ease ease, float t, float a = -1.0f, float b = -1.0f) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - Engine::PortableMath::Cos(t * EasePi * 0.5f);
        case Ease::OutSine: return Engine::PortableMath::Sin(t * EasePi * 0.5f);
        case Ease::InOutSine: return -0.5f * (Engine::PortableMath::Cos(EasePi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        // The exponential alone would start at 2^-10, about 0.001, so exact zero is handled
        // separately.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
        // The clamp keeps rounding from putting a negative number under the root.
        case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t))) + 1.0f);
        case Ease::InElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float amplitude = a < 0.0f ? Eases::DefaultAmplitude : a;
            // Zero also selects the default here, unlike for the amplitude, because the period is
            // a divisor below.
            const float period = b <= 0.0f ? Eases::DefaultPeriod : b;
            const float s = (a < 0.0f && b <= 0.0f) ? ElasticDefaultShift(period) : ElasticShift(amplitude, period);
            t -= 1.0f;
            return -(amplitude * std::exp2(10.0f * t) * Engine::PortableMath::Sin((t - s) * EaseTwoPi / period));
        }
        case Ease::OutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float amplitude = a < 0.0f ? Eases::DefaultAmplitude : a;
            const float period = b <= 0.0f ? Eases::DefaultPeriod : b;
            const float s = (a < 0.0f && b <= 0.0f) ? ElasticDefaultShift(period) : ElasticShift(amplitude, period);
            return amplitude * std::exp2(-10.0f * t) * Engine::PortableMath::Sin((t - s) * EaseTwoPi / period) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f || t == 1.0f) return t;
            float amplitude = a < 0.0f ? Eases::DefaultAmplitude : a;
            const float period = b <= 0.0f ? Eases::DefaultInOutPeriod : b;
            const float s = (a < 0.0f && b <= 0.0f) ? ElasticDefaultShift(period) : ElasticShift(amplitude, period);
            // Remaps progress to -1..1 so both halves share one wave; at 0 the wave is -1 and both
            // formulas give 0.5.
            t = 2.0f * t - 1.0f;
            const float wave = amplitude * Engine::PortableMath::Sin((t - s) * EaseTwoPi / period);
            if (t < 0.0f) return -0.5f * std::exp2(10.0f * t) * wave;
            return 0.5f * std::exp2(-10.0f * t) * wave + 1.0f;
        }
        case Ease::InBack: {
            const float s = a < 0.0f ? Eases::DefaultOvershoot : a;
            // Negative while t is below s / (s + 1): with s = 1, t = 0.25 gives -0.03125.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = a < 0.0f ? Eases::DefaultOvershoot : a;
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // The factor scales a caller's overshoot as well as the default.
            const float s = (a < 0.0f ? Eases::DefaultOvershoot : a) * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * InBounce(2.0f * t) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the listed curves, which is then treated as linear.
    return t;
}

}  // namespace Engine::detail
