/*
 * Constant opaque colours, built from fixed components by constexpr functions, so they can serve
 * as default member values; the colourise components start from Blue.
 */
#pragma once
// The framework's fixed palette of seven named UI colours.
#include "platform/math/Color.h"

namespace Brindle::Scripts::Utilities {

struct BrindleColors {
    static constexpr Engine::Color Blue() { return {0.2224101f, 0.5468397f, 0.9245283f, 1.0f}; }
    // Components run from 0 to 1, not 0 to 255: 0.812 is about 207 of 255.
    static constexpr Engine::Color Green() { return {0.402f, 0.812f, 0.0f, 1.0f}; }
    static constexpr Engine::Color Purple() { return {0.575f, 0.175f, 1.0f, 1.0f}; }
    static constexpr Engine::Color Orange() { return {1.0f, 0.598f, 0.0f, 1.0f}; }
    static constexpr Engine::Color Red() { return {0.906f, 0.298f, 0.235f, 1.0f}; }
    static constexpr Engine::Color DarkGrey() { return {0.189f, 0.201f, 0.245f, 1.0f}; }
    static constexpr Engine::Color LightGrey() { return {0.782f, 0.806f, 0.887f, 1.0f}; }
};

}  // namespace Brindle::Scripts::Utilities
