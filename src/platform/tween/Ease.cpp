#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/tween/detail/EaseMath.h"

namespace Engine::Eases {
namespace {

Ease g_default = Ease::OutQuad;

constexpr std::array<std::string_view, EaseCount> Names = {
    "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
    "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
    "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

Ease Default() { return g_default; }
void SetDefault(Ease ease) { g_default = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease Resolve(Ease ease) { return ease == Ease::Unset ? g_default : ease; }

float Evaluate(Ease ease, float t, float a, float b) { return detail::EaseValue(Resolve(ease), t, a, b); }

std::optional<Ease> Parse(std::string_view name) {
    for (int i = 0; i < EaseCount; ++i) {
        if (Names[static_cast<size_t>(i)] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view Name(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < Names.size() ? Names[i] : std::string_view("Unset");
}

}  // namespace Engine::Eases
