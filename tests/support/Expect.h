#pragma once
// Comparisons of engine values with a tolerance, for tests.
#include <gtest/gtest.h>

#include "platform/math/Vector3.h"

namespace Testing {

inline void ExpectNear(Engine::Vector3 a, Engine::Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace Testing
