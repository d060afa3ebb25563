#pragma once
// Random placement helpers:
// - RandomRotation snaps the chosen world rotation axes to random multiples of Sensitivity degrees.
// - RandomChildOnEnable keeps exactly one random direct child active each time it is enabled.
#include <cstdint>

#include "platform/core/Component.h"

namespace Brindle::Scripts::Utilities {

class RandomRotation : public Engine::Component {
public:
    bool X = false, Y = false, Z = false;
    bool RandomizeOnEnable = false;
    int32_t Sensitivity = 90;  // angle step in degrees; 0 or less does nothing

    void OnEnable() override;
    void Randomize();
};

class RandomChildOnEnable : public Engine::Component {
public:
    void OnEnable() override { ActivateRandomChild(); }
    // Nothing happens without children.
    void ActivateRandomChild();
};

}  // namespace Brindle::Scripts::Utilities
