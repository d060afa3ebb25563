#include "platform/math/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Engine::PortableMath {

namespace {

constexpr double HalfPi = 1.57079632679489661923;
constexpr double PiValue = 3.14159265358979323846;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits: n * part is exact for |n| < 2^20, so x - n * pi/2 keeps its bits.
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624871116645580e-21;

// sin and cos on [-pi/4, pi/4]: odd and even polynomials fitted to the functions there.
double SinKernel(double x) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + z * x * (S1 + z * r);
}

double CosKernel(double x) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03, C3 = 2.48015872894767294178e-05,
                     C4 = -2.75573143513906633035e-07, C5 = 2.08757232129817482790e-09,
                     C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    return 1.0 - (0.5 * z - z * r);
}

// x - n * pi/2 with n the nearest whole number of quarter turns; n's last two bits in `quadrant`.
double Reduce(double x, int& quadrant) {
    const double n = std::nearbyint(x * TwoOverPi);
    double q = std::fmod(n, 4.0);  // exact, and defined for any n (a cast of a huge n is not)
    if (q < 0.0) q += 4.0;
    quadrant = static_cast<int>(q);
    return ((x - n * HalfPi1) - n * HalfPi2) - n * HalfPi3;
}

// atan on [0, 1]: two half-angle steps (atan t = 2 atan(t / (1 + sqrt(1 + t^2)))) bring t below
// tan(pi/16), where the series converges to double precision in twelve terms.
double AtanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    double sum = 0.0;
    for (int k = 12; k >= 1; --k) sum = z * (((k & 1) ? -1.0 : 1.0) / static_cast<double>(2 * k + 1) + sum);
    return 4.0 * (t + t * sum);
}

double Atan(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    const double r = a <= 1.0 ? AtanUnit(a) : HalfPi - AtanUnit(1.0 / a);
    return std::signbit(x) ? -r : r;
}

}  // namespace

double Sin(double x) {
    if (!std::isfinite(x)) return x - x;  // NaN
    if (std::fabs(x) < 1e-9) return x;
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double Cos(double x) {
    if (!std::isfinite(x)) return x - x;
    int q = 0;
    const double r = Reduce(x, q);
    switch (q) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double Tan(double x) {
    if (!std::isfinite(x)) return x - x;
    int q = 0;
    const double r = Reduce(x, q);
    const double s = SinKernel(r), c = CosKernel(r);
    return (q & 1) ? -c / s : s / c;
}

double Atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 0.0 && y == 0.0) return std::signbit(x) ? std::copysign(PiValue, y) : y;
    if (std::isinf(x) || std::isinf(y)) {
        if (std::isinf(x) && std::isinf(y))
            return std::copysign(std::signbit(x) ? 3.0 * PiValue / 4.0 : PiValue / 4.0, y);
        if (std::isinf(y)) return std::copysign(HalfPi, y);
        return std::signbit(x) ? std::copysign(PiValue, y) : std::copysign(0.0, y);
    }
    if (x == 0.0) return std::copysign(HalfPi, y);
    const double base = Atan(std::fabs(y / x));
    const double angle = std::signbit(x) ? PiValue - base : base;
    return std::signbit(y) ? -angle : angle;
}

double Asin(double x) {
    return std::fabs(x) > 1.0 ? std::numeric_limits<double>::quiet_NaN() : Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
    return std::fabs(x) > 1.0 ? std::numeric_limits<double>::quiet_NaN() : Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

double Tanh(double x) {
    if (std::isnan(x)) return x;
    const double a = std::fabs(x);
    if (a > 20.0) return std::copysign(1.0, x);
    double r;
    if (a < 0.5) {
        // tanh a = a - a^3/3 + 2a^5/15 - ...: the continued fraction a / (1 + a^2 / (3 + a^2 / (5 + ...))).
        const double z = a * a;
        double d = 2.0 * 14.0 + 1.0;
        for (int k = 13; k >= 1; --k) d = static_cast<double>(2 * k + 1) + z / d;
        r = a / (1.0 + z / d);
    } else {
        // e^(2a) = e^n * e^f with n whole (by repeated squaring of e) and f in [0, 1) (by its series).
        const double t = 2.0 * a;
        const double whole = std::floor(t);
        const double f = t - whole;
        double ef = 1.0, term = 1.0;
        for (int k = 1; k <= 22; ++k) {
            term *= f / static_cast<double>(k);
            ef += term;
        }
        const double e = Pow(2.71828182845904523536, whole) * ef;
        r = (e - 1.0) / (e + 1.0);
    }
    return std::copysign(r, x);
}

double Cbrt(double x) {
    if (x == 0.0 || !std::isfinite(x)) return x;
    const double a = std::fabs(x);
    // A first guess from the exponent (a third of it), then Newton's steps, which double the
    // correct digits each time.
    int exponent = 0;
    const double mantissa = std::frexp(a, &exponent);  // a = mantissa * 2^exponent, mantissa in [0.5, 1)
    const int third = exponent >= 0 ? exponent / 3 : -((-exponent + 2) / 3);
    double y = std::ldexp(0.7 + 0.3 * mantissa, third) * (exponent - 3 * third == 0   ? 1.0
                                                          : exponent - 3 * third == 1 ? 1.26
                                                                                      : 1.587);
    for (int i = 0; i < 6; ++i) y = y - (y * y * y - a) / (3.0 * y * y);
    return std::copysign(y, x);
}

double Pow(double x, double y) {
    if (y == std::nearbyint(y) && std::fabs(y) < 2147483648.0) {
        auto n = static_cast<int64_t>(y);
        const bool invert = n < 0;
        if (invert) n = -n;
        double result = 1.0, square = x;
        while (n > 0) {
            if (n & 1) result *= square;
            square *= square;
            n >>= 1;
        }
        return invert ? 1.0 / result : result;
    }
    return std::pow(x, y);
}

}  // namespace Engine::PortableMath
