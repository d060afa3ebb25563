#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct CameraCase {
    const char* Name;
    bool Orthographic;
    Vector3 Position;
    Vector3 Euler;
    Vector3 Point;
};

// gtest prints the case by its name, not as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.Name; }

class CameraProjection : public ::testing::TestWithParam<CameraCase> {};

// A point projected to the screen and cast back as a ray must lie on that ray at its depth.
TEST_P(CameraProjection, WorldToScreenToRayHitsThePoint) {
    const CameraCase& c = GetParam();
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Cam");
    o.GetTransform().SetPosition(c.Position);
    o.GetTransform().SetEulerAngles(c.Euler);
    Camera& cam = o.AddComponent<Camera>();
    cam.Orthographic = c.Orthographic;
    tw.Step();

    const Vector3 screen = cam.WorldToScreenPoint(c.Point);
    ASSERT_GT(screen.z, 0.0f) << "point must be in front of the camera";
    const Ray ray = cam.ScreenPointToRay(screen);
    // Distance from the point to the ray's line.
    const Vector3 toPoint = c.Point - ray.Origin;
    const float along = Vector3::Dot(toPoint, ray.Direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_LT(Vector3::Distance(ray.GetPoint(along), c.Point), 1e-3f);
    // Screen point with its depth back to the world point.
    const Vector3 back = cam.ScreenToWorldPoint(screen);
    EXPECT_LT(Vector3::Distance(back, c.Point), 1e-3f);
    // Viewport and screen are the same point in two units.
    const Vector3 viewport = cam.WorldToViewportPoint(c.Point);
    EXPECT_NEAR(viewport.x * 1080.0f, screen.x, 1e-2f);
    EXPECT_NEAR(viewport.y * 1920.0f, screen.y, 1e-2f);
    const Vector3 vs = cam.ScreenToViewportPoint(screen);
    EXPECT_NEAR(vs.x, viewport.x, 1e-5f);
    EXPECT_NEAR(cam.ViewportToScreenPoint(viewport).y, screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraProjection,
                         ::testing::Values(CameraCase{"AheadOfOrigin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 10}},
                                           CameraCase{"OffCentre", false, {0, 0, 0}, {0, 0, 0}, {2, -3, 7}},
                                           CameraCase{"TiltedRig", false, {0, 9, -11}, {35, 0, 0}, {1.5f, 0.5f, 2}},
                                           CameraCase{
                                               "TurnedAndRolled", false, {4, 2, 1}, {10, 120, 15}, {9, 1.5f, -2}},
                                           CameraCase{"Orthographic", true, {0, 5, -5}, {45, 0, 0}, {1, 0, 2}}),
                         [](const ::testing::TestParamInfo<CameraCase>& p) { return std::string(p.param.Name); });

TEST(Camera, CentreOfViewIsMiddleOfScreenAndRightIsRight) {
    Testing::TestWorld tw;
    Camera& cam = tw.Create("Cam").AddComponent<Camera>();
    tw.Step();
    const Vector3 centre = cam.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-5f);
    // Left-handed, y up, screen origin bottom-left: +x to the right, +y upward.
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 5}).x, 540.0f);
    EXPECT_GT(cam.WorldToScreenPoint({0, 1, 5}).y, 960.0f);
    // The top edge of the view is at half the vertical field of view.
    const float top = 5.0f * std::tan(30.0f * Engine::DegToRad);
    EXPECT_NEAR(cam.WorldToViewportPoint({0, top, 5}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam.Aspect(), 1080.0f / 1920.0f, 1e-6f);
}

TEST(Camera, MainCameraByFlagOrTagAndItsStack) {
    Testing::TestWorld tw;
    Camera& other = tw.Create("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(tw.World()), nullptr);
    SceneObject& tagged = tw.Create("Tagged");
    tagged.Tag = "MainCamera";
    Camera& main = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(tw.World()), &main);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(tw.World()), nullptr);
    other.IsMain = true;
    EXPECT_EQ(Camera::Main(tw.World()), &other);

    Camera& ui = tw.Create("UI").AddComponent<Camera>();
    other.Stack.emplace_back(&ui);
    ASSERT_EQ(other.Stack.size(), 1u);
    EXPECT_EQ(other.Stack.front().Get(), &ui);
    tw.World().DestroyNow(ui.Owner());
    EXPECT_FALSE(other.Stack.front()) << "a destroyed stacked camera reads empty";
}

}  // namespace
