#pragma once
#include "platform/math/Vector3.h"

namespace Engine {

// A half-line from Origin along Direction (kept unit length).
struct Ray {
    Vector3 Origin{};
    Vector3 Direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}
    Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Engine
