// The simulation's own transcendental functions: close to the exact value, and the very same bits
// on every target (the hash below is checked by the desktop, ARM64 and browser test runs alike).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/math/PortableMath.h"

namespace PM = Engine::PortableMath;

namespace {

// Distance in units in the last place between two doubles of one sign.
double UlpsApart(double a, double b) {
    if (a == b) return 0.0;
    const double ulp = std::fabs(std::nextafter(b, a) - b);
    return std::fabs(a - b) / ulp;
}

struct Function {
    const char* Name;
    double (*Ours)(double);
    double (*Exact)(double);
    double From, To;
    double MaxUlps;
};

// The C library's long double function rounded to double: the exact value for these purposes.
// (Its double functions are not: ARM64's and x86-64's cbrt are 3 ulps off in places.)
template <long double (*F)(long double)>
double Exactly(double x) {
    return static_cast<double>(F(static_cast<long double>(x)));
}

long double SinL(long double x) { return std::sin(x); }
long double CosL(long double x) { return std::cos(x); }
long double TanL(long double x) { return std::tan(x); }
long double AsinL(long double x) { return std::asin(x); }
long double AcosL(long double x) { return std::acos(x); }
long double TanhL(long double x) { return std::tanh(x); }
long double CbrtL(long double x) { return std::cbrt(x); }

}  // namespace

TEST(PortableMath, StaysWithinAFewUlpsOfTheExactValue) {
    const Function functions[] = {
        {"Sin", PM::Sin, Exactly<SinL>, -100.0, 100.0, 2.0},  {"Cos", PM::Cos, Exactly<CosL>, -100.0, 100.0, 2.0},
        {"Tan", PM::Tan, Exactly<TanL>, -1.5, 1.5, 4.0},      {"Asin", PM::Asin, Exactly<AsinL>, -1.0, 1.0, 8.0},
        {"Acos", PM::Acos, Exactly<AcosL>, -0.999, 1.0, 8.0}, {"Tanh", PM::Tanh, Exactly<TanhL>, -25.0, 25.0, 8.0},
        {"Cbrt", PM::Cbrt, Exactly<CbrtL>, -1e6, 1e6, 2.0},
    };
    for (const auto& f : functions) {
        double worst = 0.0;
        for (int i = 0; i <= 20000; ++i) {
            const double x = f.From + (f.To - f.From) * i / 20000.0;
            const double ours = f.Ours(x), exact = f.Exact(x);
            // Near a zero of the function the relative error is meaningless: compare absolutely.
            if (std::fabs(exact) < 1e-12) {
                EXPECT_NEAR(ours, exact, 1e-15) << f.Name << "(" << x << ")";
                continue;
            }
            worst = std::max(worst, UlpsApart(ours, exact));
        }
        EXPECT_LE(worst, f.MaxUlps) << f.Name;
    }
    double worst = 0.0;
    for (int i = 0; i <= 200; ++i) {
        for (int j = 0; j <= 200; ++j) {
            const double y = -10.0 + i * 0.1, x = -10.0 + j * 0.1;
            const double exact =
                static_cast<double>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
            if (std::fabs(exact) < 1e-12) continue;
            worst = std::max(worst, UlpsApart(PM::Atan2(y, x), exact));
        }
    }
    EXPECT_LE(worst, 8.0) << "Atan2";
}

TEST(PortableMath, EdgesAreTheLibrarysOnes) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PM::Sin(0.0), 0.0);
    EXPECT_TRUE(std::signbit(PM::Sin(-0.0)));
    EXPECT_EQ(PM::Cos(0.0), 1.0);
    EXPECT_TRUE(std::isnan(PM::Sin(inf)));
    EXPECT_TRUE(std::isnan(PM::Cos(std::nan(""))));
    EXPECT_TRUE(std::isnan(PM::Asin(1.5)));
    EXPECT_TRUE(std::isnan(PM::Acos(-1.5)));
    EXPECT_DOUBLE_EQ(PM::Acos(-1.0), std::acos(-1.0));
    struct Atan2Case {
        double Y, X, Expected;
    };
    const double pi = std::acos(-1.0);
    const Atan2Case cases[] = {{0.0, 0.0, 0.0},         {0.0, -0.0, pi},          {-0.0, -0.0, -pi}, {1.0, 0.0, pi / 2},
                               {-1.0, 0.0, -pi / 2},    {0.0, -1.0, pi},          {1.0, inf, 0.0},   {inf, 1.0, pi / 2},
                               {inf, -inf, 3 * pi / 4}, {-1.0, -1.0, -3 * pi / 4}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(PM::Atan2(c.Y, c.X), c.Expected) << c.Y << ", " << c.X;
    EXPECT_EQ(PM::Tanh(30.0), 1.0);
    EXPECT_EQ(PM::Tanh(-30.0), -1.0);
    EXPECT_EQ(PM::Cbrt(-27.0), -3.0);
    EXPECT_EQ(PM::Cbrt(0.0), 0.0);
    EXPECT_EQ(PM::Pow(2.0, 10.0), 1024.0);
    EXPECT_EQ(PM::Pow(2.0, -2.0), 0.25);
    EXPECT_EQ(PM::Pow(1.15, 0.0), 1.0);
    EXPECT_NEAR(PM::Pow(1.15, 20.0), std::pow(1.15, 20.0), 1e-12);
    EXPECT_NEAR(PM::Pow(2.0, 0.5), std::sqrt(2.0), 1e-15);
}

// The same bits on every target: a hash of many results, computed once on the desktop. A build
// whose arithmetic rounds differently (a fused multiply-add, a different library underneath)
// fails here, before it fails a replay.
TEST(PortableMath, GivesTheSameBitsOnEveryTarget) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int i = 0; i < 4000; ++i) {
        const double x = -50.0 + i * 0.025037;
        const double u = -1.0 + i / 2000.0;
        mix(PM::Sin(x));
        mix(PM::Cos(x));
        mix(PM::Tan(x * 0.03));
        mix(PM::Atan2(x, 7.0 - u * 3.0));
        mix(PM::Asin(u));
        mix(PM::Acos(u));
        mix(PM::Tanh(x * 0.2));
        mix(PM::Cbrt(x * 1000.0));
        mix(PM::Pow(1.0 + u * 0.5, static_cast<double>(i % 40)));
        mix(static_cast<double>(PM::Sin(static_cast<float>(x))));
    }
    EXPECT_EQ(hash, 0x14fe5fb9cbcbf7f0ull) << std::hex << hash;
}
