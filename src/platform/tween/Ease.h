#pragma once
// Easing curves: map the fraction of a tween's duration (0..1) to the fraction of the way from
// its start value to its end value. The standard curves, by name; scene files name them as text
// ("OutBack").
#include <optional>
#include <string_view>

namespace Engine {

// The one table of curves: the enum, its names (Eases::Name, Eases::Parse) and the type
// registry's names all come from it. Order is the enum's value order; append new curves at the end
// (scene files store names, but replays and saves may hold values).
// clang-format off
#define ENGINE_EASES(X)                                                                   \
    X(Unset) /* the default ease of the tween engine (OutQuad unless changed) */          \
    X(Linear)                                                                             \
    X(InSine)    X(OutSine)    X(InOutSine)    X(InQuad)    X(OutQuad)    X(InOutQuad)    \
    X(InCubic)   X(OutCubic)   X(InOutCubic)   X(InQuart)   X(OutQuart)   X(InOutQuart)   \
    X(InQuint)   X(OutQuint)   X(InOutQuint)   X(InExpo)    X(OutExpo)    X(InOutExpo)    \
    X(InCirc)    X(OutCirc)    X(InOutCirc)    X(InElastic) X(OutElastic) X(InOutElastic) \
    X(InBack)    X(OutBack)    X(InOutBack)    X(InBounce)  X(OutBounce)  X(InOutBounce)
// clang-format on

#define ENGINE_EASE_ENUMERATOR(name) name,
enum class Ease : unsigned char { ENGINE_EASES(ENGINE_EASE_ENUMERATOR) };
#undef ENGINE_EASE_ENUMERATOR
#define ENGINE_EASE_COUNT(name) +1
inline constexpr int EaseCount = 0 ENGINE_EASES(ENGINE_EASE_COUNT);
#undef ENGINE_EASE_COUNT

namespace Eases {

// Overshoot of the Back curves: 1.70158 gives a 10 % overshoot.
inline constexpr float DefaultOvershoot = 1.70158f;
// Elastic curves: amplitude (values below 1 act as 1) and period in fractions of the duration.
inline constexpr float DefaultAmplitude = 1.0f;
inline constexpr float DefaultPeriod = 0.3f;
inline constexpr float DefaultInOutPeriod = 0.45f;

// The ease that Ease::Unset stands for. OutQuad by default.
Ease Default();
void SetDefault(Ease ease);
// Ease::Unset resolved to the default.
Ease Resolve(Ease ease);

// The curve at fraction t (not clamped; curves are defined on 0..1). `a` is the overshoot of
// the Back curves or the amplitude of the Elastic ones, `b` the period of the Elastic ones; a
// negative value picks the curve's default.
float Evaluate(Ease ease, float t, float a = -1.0f, float b = -1.0f);

// "OutBack" -> Ease::OutBack; case-sensitive, as written in scene files. Empty on unknown names.
std::optional<Ease> Parse(std::string_view name);
std::string_view Name(Ease ease);

}  // namespace Eases
}  // namespace Engine
