#pragma once
// Turns its object by a fixed rotation rate every frame (scaled time), in world or own space:
// spinning pickups, fans, wheels.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Engine {

class ContinuousRotation final : public Component {
public:
    Vector3 DegreesPerSecond{};
    Space RotationSpace = Space::Self;

    void Update() override;
};

}  // namespace Engine
