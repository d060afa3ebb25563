// Culling and drawing order: what a camera and the shadow map draw of the frame's renderers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

// A camera at the origin looking along +z: 60 degrees high, square, 1 to 100 metres.
Matrix4x4 LookingForward() { return Matrix4x4::Perspective(60.0f, 1.0f, 1.0f, 100.0f); }

struct SphereCase {
    const char* What;
    BoundingSphere Sphere;
    bool Kept;
};

TEST(Frustum, KeepsWhatIsInsideOrCrossesAnEdge) {
    const Frustum f(LookingForward());
    // At 10 m the view is tan(30) * 10 = 5.77 m to each side.
    const SphereCase cases[] = {
        {"ahead", {{0, 0, 10}, 0.5f}, true},
        {"near the right edge, inside", {{5.5f, 0, 10}, 0.1f}, true},
        {"centre outside, reaching in", {{6.5f, 0, 10}, 1.0f}, true},
        {"just past the right edge", {{7.0f, 0, 10}, 0.5f}, false},
        {"just past the top", {{0, 7.0f, 10}, 0.5f}, false},
        {"below", {{0, -7.0f, 10}, 0.5f}, false},
        {"left", {{-7.0f, 0, 10}, 0.5f}, false},
        {"behind", {{0, 0, -5}, 1.0f}, false},
        {"behind but reaching past the near plane", {{0, 0, -1}, 2.5f}, true},
        {"beyond the far plane", {{0, 0, 102}, 1.0f}, false},
        {"huge, around the eye", {{0, -50, 0}, 200.0f}, true},
    };
    // The side planes lean 30 degrees from the view axis, so a centre at x, z lies x * cos(30) - z
    // * sin(30) outside the right one. For x = 6.5 that is 5.63 - 5 = 0.63, less than the radius
    // of 1, so the sphere is kept; for x = 7 it is 1.06, more than 0.5, so it is dropped. The
    // sphere at z = -1 is 2 m short of the near plane and its radius of 2.5 reaches through.
    for (const SphereCase& c : cases) EXPECT_EQ(f.Intersects(c.Sphere), c.Kept) << c.What;
}

TEST(Frustum, OrthographicVolumesCullAlongEveryAxis) {
    // Half-height 5, square, depth 0..20 along +z.
    const Frustum f(Matrix4x4::Ortho(5.0f, 1.0f, 0.0f, 20.0f));
    // Each sphere is tested by its reach, not its centre: 4.5 + 0.1 stays within 5, while 5.5 -
    // 0.4 = 5.1 is past it. Along z, 21 - 0.5 misses the far end at 20, and -1 needs a radius
    // above 1 to reach the near end at 0.
    EXPECT_TRUE(f.Intersects({{4.5f, -4.5f, 10}, 0.1f}));
    EXPECT_FALSE(f.Intersects({{5.5f, 0, 10}, 0.4f}));
    EXPECT_FALSE(f.Intersects({{0, 0, 21}, 0.5f}));
    EXPECT_FALSE(f.Intersects({{0, 0, -1}, 0.5f}));
    EXPECT_TRUE(f.Intersects({{0, 0, -1}, 1.5f}));
}

TEST(BoundingSphere, MovesAndGrowsWithItsObject) {
    const BoundingSphere unit = BoundingSphere::AroundBox({-1, -1, -1}, {1, 1, 1});
    EXPECT_NEAR(unit.Radius, 1.7320508f, 1e-5f);
    // Turning leaves the radius alone and the largest scale, 4, multiplies it: 1.732 * 4 = 6.93.
    // The stretched box has a half diagonal of only sqrt(1 + 16 + 4) = 4.58, so the sphere is
    // loose but never too small.
    const BoundingSphere moved = unit.Transformed(Matrix4x4::TRS({3, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 4, 2}));
    EXPECT_LT(Vector3::Distance(moved.Centre, {3, 0, 0}), 1e-5f);
    EXPECT_NEAR(moved.Radius, 4.0f * 1.7320508f, 1e-4f) << "the largest scale holds the whole box";
}

// A scene seen by a camera at (0, 10, -10) looking down at 45 degrees to the origin.
class QueueScene : public ::testing::Test {
protected:
    void SetUp() override {
        tw.World().GetInput().SetScreenSize({500, 500});
        SceneObject& eye = tw.Create("Eye");
        eye.GetTransform().SetPosition({0, 10, -10});
        eye.GetTransform().SetRotation(Quaternion::Euler(45, 0, 0));
        camera = &eye.AddComponent<Camera>();
        // One metre thick and centred at -0.5, so its top lies at y = 0, where the unit cubes
        // centred at 0.5 stand.
        ground = Add("Ground", {0, -0.5f, 0}, {200, 1, 200});
        near = Add("Near", {0, 0.5f, -3}, {1, 1, 1});
        far = Add("Far", {0, 0.5f, 8}, {1, 1, 1});
        Add("BehindTheEye", {0, 10, -30}, {1, 1, 1});
        Add("FarLeft", {-80, 0.5f, 0}, {1, 1, 1});
        Renderer* off = Add("Disabled", {0, 0.5f, 0}, {1, 1, 1});
        off->SetEnabled(false);
        Renderer* hidden = Add("OtherLayer", {1, 0.5f, 0}, {1, 1, 1});
        hidden->Owner().SetLayer(5);
        glassNear = Add("GlassNear", {-1, 0.5f, -2}, {1, 1, 1});
        glassNear->SetSharedMaterial(&glass);
        glassFar = Add("GlassFar", {-1, 0.5f, 6}, {1, 1, 1});
        glassFar->SetSharedMaterial(&glass);
        ghost = Add("Ghost", {2, 0.5f, 2}, {1, 1, 1});
        ghost->SetSharedMaterial(&faint);
        flat = Add("NoShadow", {2, 0.5f, 4}, {1, 1, 1});
        flat->CastShadows = false;
        // Comes after all the setup, since a renderer must already be disabled here to be left out
        // of the items.
        queue.Collect(tw.World());
    }

    // Each object starts as an opaque cube; SetUp swaps the material afterwards where a test needs
    // glass or a faint one.
    Renderer* Add(const std::string& name, Vector3 position, Vector3 scale) {
        SceneObject& o = tw.Create(name);
        o.GetTransform().SetPosition(position);
        o.GetTransform().SetLocalScale(scale);
        o.AddComponent<MeshFilter>(PrimitiveType::Cube);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(&solid);
        return &r;
    }
    // The indices refer to queue.Items(), so they have to come from the same Collect that filled
    // it.
    std::vector<std::string> Names(const std::vector<uint32_t>& indices) const {
        std::vector<std::string> out;
        for (uint32_t i : indices) out.push_back(queue.Items()[i].Source->Owner().Name);
        return out;
    }
    RenderQueue::View Seen(uint32_t mask = 0xFFFFFFFFu) const {
        RenderQueue::View view;
        // The view direction is the camera's rotation applied to +z, the same axis the projection
        // looks along.
        const Transform& t = camera->GetTransform();
        queue.Visible(camera->ProjectionMatrix() * camera->WorldToCameraMatrix(), t.Position(),
                      t.Rotation() * Vector3{0, 0, 1}, mask, view);
        return view;
    }

    Testing::TestWorld tw;
    // Renderers are handed the addresses of these materials, so they are members and not locals of
    // SetUp. Both 0.6 and 0.3 alpha draw as transparent, but only the first casts a shadow.
    Material solid{"Solid", Color::White()};
    Material glass{"Glass", Color{1, 1, 1, 0.6f}};
    Material faint{"Faint", Color{1, 1, 1, 0.3f}};
    Camera* camera = nullptr;
    Renderer *ground = nullptr, *near = nullptr, *far = nullptr, *glassNear = nullptr, *glassFar = nullptr;
    Renderer *ghost = nullptr, *flat = nullptr;
    RenderQueue queue;
};

TEST_F(QueueScene, CameraDrawsWhatItSeesOpaqueNearestFirstGroundLast) {
    const RenderQueue::View view = Seen();
    const std::vector<std::string> opaque = Names(view.Opaque);
    // Along the view direction the centres lie at about 11.7 m for Near, 13.8 for OtherLayer, 16.6
    // for NoShadow and 19.4 for Far. Ground's centre is at 14.5, which would put it third, so
    // sorting by centre depth alone fails here.
    EXPECT_EQ(opaque, (std::vector<std::string>{"Near", "OtherLayer", "NoShadow", "Far", "Ground"}));
    // Farthest first, so nearer surfaces blend over those behind: about 18.0, 15.2 and 12.4 m.
    EXPECT_EQ(Names(view.Transparent), (std::vector<std::string>{"GlassFar", "Ghost", "GlassNear"}));
}

TEST_F(QueueScene, LayersOutsideTheMaskAreLeftOut) {
    // Clears bit 5 alone, the layer OtherLayer was put on, which leaves four of the five opaque
    // items.
    const RenderQueue::View view = Seen(~(1u << 5));
    const std::vector<std::string> opaque = Names(view.Opaque);
    EXPECT_EQ(std::count(opaque.begin(), opaque.end(), "OtherLayer"), 0);
    EXPECT_EQ(opaque.size(), 4u);
}

TEST_F(QueueScene, EveryItemSeenIsOneTheCameraCanSee) {
    // The culled set is exactly the items whose bounds reach into the view: nothing inside lost.
    const Frustum frustum(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
    const RenderQueue::View view = Seen();
    std::vector<uint32_t> drawn = view.Opaque;
    drawn.insert(drawn.end(), view.Transparent.begin(), view.Transparent.end());
    // The two lists are in drawing order while the expected indices rise, so they are sorted
    // before comparing. An item drawn twice would fail as well.
    std::sort(drawn.begin(), drawn.end());
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < queue.Items().size(); ++i) {
        if (frustum.Intersects(queue.Items()[i].Bounds)) expected.push_back(i);
    }
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(queue.Items().size() - expected.size(), 2u) << "behind the eye and far to the left";
    EXPECT_EQ(queue.Items().size(), 10u) << "the disabled renderer is not collected";
}

TEST_F(QueueScene, ShadowCastersInsideTheLightVolume) {
    // A light straight down over the origin covering 10 m each way.
    const Matrix4x4 light = Matrix4x4::Ortho(10.0f, 1.0f, 0.0f, 40.0f) *
                            Matrix4x4::TRS({0, 20, 0}, Quaternion::Euler(90, 0, 0), Vector3::One()).Inverse();
    std::vector<uint32_t> casters;
    // No layer mask is passed, so OtherLayer casts too. The light looks down from y = 20, and its
    // square reaches 10 m from the origin: Far at z = 8 is inside, BehindTheEye at z = -30 and
    // FarLeft at x = -80 are not.
    queue.Casters(light, casters);
    std::vector<std::string> names = Names(casters);
    std::sort(names.begin(), names.end());
    // Glass (alpha 0.6) still casts; the faint ghost, the object set not to, and those outside the
    // light's square do not.
    EXPECT_EQ(names, (std::vector<std::string>{"Far", "GlassFar", "GlassNear", "Ground", "Near", "OtherLayer"}));
}

}  // namespace
