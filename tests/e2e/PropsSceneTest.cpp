// The shipped props scene, headless: the walker walks, the crate bursts into its stored fragments,
// the nine-slice cube resizes with its bevels kept, the road stands as authored; a touch knocks
// the walker over and it gets up again.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/physics/FractureObject.h"
#include "framework/physics/ModularRoad.h"
#include "framework/physics/NineSliceCube.h"
#include "framework/physics/PropsShowcase.h"
#include "framework/physics/RagdollShowcase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/ShippedScene.h"

using namespace Engine;
using namespace Brindle::Scripts::Utilities;

namespace {

class PropsScene : public Testing::ShippedScene {
protected:
    void SetUp() override { Open("Props"); }
};

TEST_F(PropsScene, EverythingPlaysItsPart) {
    auto* show = world.FindFirst<PropsShowcase>();
    auto* crate = world.FindFirst<FractureObject>();
    auto* box = world.FindFirst<NineSliceCube>();
    auto* walker = world.FindFirst<RagdollShowcase>();
    auto* road = world.FindFirst<ModularRoad>();
    ASSERT_TRUE(show && crate && box && walker && road);
    EXPECT_TRUE(crate->IsInitialized());
    EXPECT_EQ(crate->FragmentCount(), 18u);  // cut offline into 3 x 3 x 2 and stored in the scene
    EXPECT_EQ(road->MiddlePart->GetTransform().LocalScale(), (Vector3{8.0f / 6.0f, 1, 6.0f / 5.0f}));

    const Vector3 start = walker->GetTransform().Position();
    Seconds(2.0f);
    EXPECT_FALSE(show->Exploded());
    EXPECT_GT((walker->GetTransform().Position() - start).Magnitude(), 1.0f);
    Seconds(1.5f);
    ASSERT_TRUE(show->Exploded());
    EXPECT_FALSE(crate->SolidModel->Owner().ActiveInHierarchy());
    Seconds(1.0f);
    // The pieces flew apart and landed around the crate.
    int moved = 0;
    world.VisitObjects([&](SceneObject& o) {
        if (o.Name.rfind("Fragment", 0) == 0 && o.GetTransform().Parent() == nullptr &&
            (o.GetTransform().Position() - crate->GetTransform().Position()).Magnitude() > 1.0f) {
            ++moved;
        }
        return true;
    });
    EXPECT_GE(moved, 6);

    // The breathing box: its skinned model spans its current size.
    auto* model = box->Medium->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(model, nullptr);
    Mesh skinned;
    skinned.Vertices = model->SkinnedVertices();
    Vector3 lo, hi;
    skinned.Bounds(lo, hi);
    EXPECT_NEAR(hi.x - lo.x, box->ClampedSize().x, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, box->ClampedSize().y, 1e-3f);

    // A touch knocks the walker over; it stands up again.
    InputFrame press;
    press.PointerPressed = press.PointerHeld = true;
    input.Push(press);
    InputFrame release;
    release.PointerReleased = true;
    input.Push(release);
    Seconds(0.5f);
    EXPECT_TRUE(walker->IsDown());
    Seconds(3.0f);
    EXPECT_FALSE(walker->IsDown());
    ExpectNoErrors();
}

}  // namespace
