/*
 * Holds the default ease shared by the whole program, converts eases to names and back, and
 * evaluates curves with Unset replaced by the default.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/tween/detail/EaseMath.h"

namespace Engine::Eases {
namespace {

Ease g_default = Ease::OutQuad;

#define ENGINE_EASE_NAME(name) #name,
// Built from the same list as the enum, so an ease's value is its index here.
constexpr std::array<std::string_view, EaseCount> Names = {ENGINE_EASES(ENGINE_EASE_NAME)};
#undef ENGINE_EASE_NAME

}  // namespace

Ease Default() { return g_default; }
// Unset is never stored, otherwise Resolve could hand back Unset.
void SetDefault(Ease ease) { g_default = ease == Ease::Unset ? Ease::OutQuad : ease; }
Ease Resolve(Ease ease) { return ease == Ease::Unset ? g_default : ease; }

float Evaluate(Ease ease, float t, float a, float b) { return detail::EaseValue(Resolve(ease), t, a, b); }

// "Unset" is in the table too and parses to Ease::Unset, not to an empty result.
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
