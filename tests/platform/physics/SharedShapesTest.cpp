// A collider whose scale is tweened (a station popping when bought) gets a shape of a new size
// every step and lets go of the last one; the shared-shape table reuses its entries for that, so
// each size must still be found under its own dimensions.
#include <gtest/gtest.h>

#include "ContactProbe.h"

using namespace Engine;
using PhysicsTesting::PhysicsWorldFixture;

namespace {

TEST(SharedShapes, AScaleWalkedThroughManySizesKeepsEachSizeAndSharesAgainAtTheEnd) {
    PhysicsWorldFixture f;
    SceneObject& still = f.Object("Still", {5, 0, 0});
    still.AddComponent<BoxCollider>();
    SceneObject& popping = f.Object("Popping");
    popping.AddComponent<BoxCollider>();
    EXPECT_EQ(f.Physics.SharedShapeCount(), 1u);
    Transform& t = popping.GetTransform();
    // Up and down again, as a pop does, and once more, so released entries are taken for new sizes.
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i <= 40; ++i) {
            const int k = i <= 20 ? i : 40 - i;
            const float height = 1.0f + 0.05f * static_cast<float>(k);
            t.SetLocalScale({1, height, 1});
            f.Steps(1);
            RaycastHit hit;
            ASSERT_TRUE(f.Physics.Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit)) << "step " << i;
            EXPECT_NEAR(hit.Point.y, height / 2, 1e-3f) << "step " << i;
            ASSERT_TRUE(f.Physics.Raycast(Ray({5, 20, 0}, {0, -1, 0}), hit));
            EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f) << "the other box keeps its size, step " << i;
            EXPECT_LE(f.Physics.SharedShapeCount(), 2u) << "step " << i;
        }
    }
    EXPECT_EQ(f.Physics.SharedShapeCount(), 1u) << "back at its first size, it shares the other's shape";
}

}  // namespace
