#pragma once
// The transcendental functions the simulation uses, computed by our own code from additions,
// multiplications, divisions and square roots only, which IEEE arithmetic rounds the same way on
// every target. The C libraries' versions differ in the last bit between targets (glibc on the
// desktop and ARM64 Linux, musl in the browser build, bionic on Android), and one such bit is
// enough to move the state hash and break a replay. Accurate to a few units in the last place;
// arguments beyond about 1e6 radians lose accuracy (never the case in a game).
namespace Engine::PortableMath {

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Atan2(double y, double x);
double Asin(double x);
double Acos(double x);
double Tanh(double x);
double Cbrt(double x);
// Whole exponents (|y| < 2^31) by repeated squaring; others through the library's pow.
double Pow(double x, double y);

inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Tan(float x) { return static_cast<float>(Tan(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
inline float Tanh(float x) { return static_cast<float>(Tanh(static_cast<double>(x))); }
inline float Cbrt(float x) { return static_cast<float>(Cbrt(static_cast<double>(x))); }
inline float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }

}  // namespace Engine::PortableMath
