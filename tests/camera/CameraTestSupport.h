#pragma once
// Shared set-up of the camera tests: a rig hierarchy (root > pivot > camera) and a target in a
// headless world, plus tolerant comparisons of vectors and angles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace CameraTesting {

inline constexpr float Tolerance = 1e-3f;

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Compares Euler angles read back in 0..360 (359.9999 and 0 are the same angle).
inline void ExpectAnglesNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = Tolerance) {
    for (int i = 0; i < 3; ++i) {
        float d = std::fmod(actual[i] - expected[i], 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        EXPECT_NEAR(d, 0.0f, tolerance) << "angle " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

// Root "Rig" > "Pivot" > "Camera" (with an engine camera), and a "Player" target.
struct Rig {
    explicit Rig(Testing::TestWorld& world)
        : Root(world.Create("Rig")),
          Pivot(Root.CreateChild("Pivot")),
          CameraObject(Pivot.CreateChild("Camera")),
          View(CameraObject.AddComponent<Engine::Camera>()),
          Target(world.Create("Player")) {
        Target.Tag = "Player";
    }
    Engine::Transform& RootTransform() { return Root.GetTransform(); }
    Engine::Transform& PivotTransform() { return Pivot.GetTransform(); }
    Engine::Transform& TargetTransform() { return Target.GetTransform(); }

    Engine::SceneObject& Root;
    Engine::SceneObject& Pivot;
    Engine::SceneObject& CameraObject;
    Engine::Camera& View;
    Engine::SceneObject& Target;
};

}  // namespace CameraTesting
