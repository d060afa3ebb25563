// Picking in the editor's view and the handles' drags, on small worlds whose answers are known.
#include <gtest/gtest.h>

#include <cmath>

#include "EditorTestSupport.h"
#include "editor/EditorCamera.h"
#include "editor/ScenePicking.h"
#include "editor/TransformHandles.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Arcade;
using namespace Engine;

namespace {

// A camera at (0, 5, -10) looking at the origin, on a 800 x 600 screen.
struct PickWorld {
    Testing::TestWorld tw;
    Camera* cam = nullptr;

    PickWorld() {
        tw.World().GetInput().SetScreenSize({800, 600});
        SceneObject& eye = tw.Create("Eye");
        cam = &eye.AddComponent<Camera>();
        eye.GetTransform().SetPosition({0, 5, -10});
        eye.GetTransform().LookAt(Vector3{0, 0, 0});
    }
    SceneObject& Cube(const std::string& name, Vector3 at, Vector3 scale = {1, 1, 1}) {
        SceneObject& o = tw.Create(name);
        o.AddComponent<MeshFilter>(PrimitiveType::Cube);
        o.AddComponent<MeshRenderer>();
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetLocalScale(scale);
        return o;
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

}  // namespace

TEST(ScenePicking, TheNearestDrawnOrCollidingThingUnderThePointer) {
    PickWorld w;
    // Behind the front one on the camera's line through the origin.
    SceneObject& back = w.Cube("Back", {0, -1.5f, 3});
    SceneObject& front = w.Cube("Front", {0, 0, 0});
    // A long thin bar turned 90 degrees: its box is along z, so a point beside it along x misses.
    SceneObject& bar = w.Cube("Bar", {4, 0, 0}, {6, 0.3f, 0.3f});
    bar.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    // A trigger zone with no mesh: picked by its collider.
    SceneObject& zone = w.tw.Create("Zone");
    zone.GetTransform().SetPosition({-4, 0, 0});
    zone.AddComponent<BoxCollider>(BoxCollider::Def{.Center = {0, 1, 0}, .Size = {2, 2, 2}, .IsTrigger = true});

    const struct {
        const char* What;
        Vector3 Aim;
        const SceneObject* Expected;
    } cases[] = {
        {"the front one of two in line", {0, 0, 0}, &front},
        {"a point on the turned bar's length", {4, 0, 2.5f}, &bar},
        {"beside the turned bar, where it would be unturned", {6.5f, 0, 0}, nullptr},
        {"a collider without a mesh", {-4, 1, 0}, &zone},
        {"the sky", {0, 30, 20}, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PickAt(w.tw.World(), *w.cam, w.ScreenOf(c.Aim)), c.Expected) << c.What;
    }
    // Hidden objects are not picked: the one behind shows through.
    front.SetActive(false);
    EXPECT_EQ(PickAt(w.tw.World(), *w.cam, w.ScreenOf({0, 0, 0})), &back);
}

TEST(ScenePicking, TheEditorPicksUiElementsBeforeTheSceneBehindThem) {
    Testing::EditorBench bench;
    ASSERT_TRUE(bench.Editor);
    SceneEditor& ed = bench.Ed();
    bench.W().GetInput().SetScreenSize({540, 960});
    ASSERT_TRUE(ed.Open("scenes/Game.scene.json")) << ed.Message();
    SceneObject* badge = bench.Named("LevelBadge");
    ASSERT_NE(badge, nullptr);
    const RectTransform* rect = badge->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Canvas* canvas = nullptr;
    for (Canvas* c : Canvas::RootCanvases(bench.W())) {
        if (badge->GetTransform().IsChildOf(c->GetTransform())) canvas = c;
    }
    ASSERT_NE(canvas, nullptr);
    const Vector2 centre = (canvas->WorldToScreen(corners[0]) + canvas->WorldToScreen(corners[2])) * 0.5f;
    SceneObject* picked = ed.Pick(*ed.ViewCamera(), centre);
    ASSERT_NE(picked, nullptr);
    // The badge or one of its parts (its label), never the world behind it.
    EXPECT_TRUE(picked == badge || picked->GetTransform().IsChildOf(badge->GetTransform())) << picked->Name;
    EXPECT_EQ(ed.SelectedEntry(), ed.EntryOf(*picked));
}

TEST(TransformHandles, DragsMoveTurnAndScaleWithSnapping) {
    PickWorld w;
    TransformHandles handles;
    const Placement start{{0.3f, 0.0f, 0.2f}, Quaternion::Identity(), {1, 1, 1}};

    // The pointer on the tip of the x axis takes the x axis; in the middle of nowhere, nothing.
    const auto shapes = handles.Shapes(*w.cam, start);
    const HandleShape* xAxis = nullptr;
    for (const auto& s : shapes) xAxis = s.Part == HandlePart::X && !s.Filled ? &s : xAxis;
    ASSERT_NE(xAxis, nullptr);
    EXPECT_EQ(handles.HitTest(*w.cam, start, xAxis->Points.back()), HandlePart::X);
    EXPECT_EQ(handles.HitTest(*w.cam, start, {5, 5}), HandlePart::None);

    // Moving along x: only x changes; with snapping it lands on the grid.
    ASSERT_TRUE(handles.BeginDrag(HandlePart::X, *w.cam, start, w.ScreenOf(start.Position)));
    const Vector2 to = w.ScreenOf(start.Position + Vector3{1.37f, 0, 0});
    Placement free = handles.DragTo(*w.cam, to, false);
    EXPECT_NEAR(free.Position.x, 1.67f, 0.02f);
    EXPECT_FLOAT_EQ(free.Position.y, start.Position.y);
    EXPECT_FLOAT_EQ(free.Position.z, start.Position.z);
    Placement snapped = handles.DragTo(*w.cam, to, true);
    EXPECT_FLOAT_EQ(snapped.Position.x, 1.5f);
    EXPECT_FLOAT_EQ(snapped.Position.z, start.Position.z);
    handles.EndDrag();

    // Moving in the ground plane (x and z) keeps the height.
    ASSERT_TRUE(handles.BeginDrag(HandlePart::XZ, *w.cam, start, w.ScreenOf(start.Position)));
    Placement planar = handles.DragTo(*w.cam, w.ScreenOf(start.Position + Vector3{-2, 0, 3}), false);
    EXPECT_NEAR(planar.Position.x, -1.7f, 0.02f);
    EXPECT_NEAR(planar.Position.z, 3.2f, 0.02f);
    EXPECT_NEAR(planar.Position.y, 0.0f, 1e-4f);
    handles.EndDrag();

    // Turning about y by about 50 degrees; snapped, 45.
    handles.Tool = HandleTool::Rotate;
    const float radius = 2.0f;
    const Vector3 from = start.Position + Vector3{radius, 0, 0};
    const Vector3 turned = start.Position + Quaternion::AngleAxis(50, Vector3::Up()) * Vector3{radius, 0, 0};
    ASSERT_TRUE(handles.BeginDrag(HandlePart::Y, *w.cam, start, w.ScreenOf(from)));
    EXPECT_NEAR(handles.DragTo(*w.cam, w.ScreenOf(turned), false).Rotation.EulerAngles().y, 50.0f, 0.5f);
    EXPECT_NEAR(handles.DragTo(*w.cam, w.ScreenOf(turned), true).Rotation.EulerAngles().y, 45.0f, 1e-3f);
    handles.EndDrag();

    // Scaling along x by pulling the grab point to twice its distance.
    handles.Tool = HandleTool::Scale;
    ASSERT_TRUE(handles.BeginDrag(HandlePart::X, *w.cam, start, w.ScreenOf(start.Position + Vector3{1, 0, 0})));
    const Placement scaled = handles.DragTo(*w.cam, w.ScreenOf(start.Position + Vector3{2.04f, 0, 0}), false);
    EXPECT_NEAR(scaled.Scale.x, 2.04f, 0.03f);
    EXPECT_FLOAT_EQ(scaled.Scale.y, 1.0f);
    EXPECT_FLOAT_EQ(handles.DragTo(*w.cam, w.ScreenOf(start.Position + Vector3{2.04f, 0, 0}), true).Scale.x, 2.0f);
    handles.EndDrag();

    // Planes only move; an axis seen end on cannot be held.
    EXPECT_FALSE(handles.BeginDrag(HandlePart::XY, *w.cam, start, w.ScreenOf(start.Position)));
    EXPECT_FALSE(handles.Dragging());
}

TEST(EditorCamera, FramesPansAndZoomsWithinItsLimits) {
    PickWorld w;
    EditorCamera view;
    // A framed box is wholly in the view, whatever the turn.
    const Vector3 min{-3, 0, 10}, max{5, 2, 14};
    for (float yaw : {-35.0f, 90.0f, 200.0f}) {
        view.Yaw = yaw;
        view.Frame(min, max, w.cam->FieldOfView);
        view.ApplyTo(w.cam->GetTransform());
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 c{corner & 1 ? max.x : min.x, corner & 2 ? max.y : min.y, corner & 4 ? max.z : min.z};
            const Vector3 v = w.cam->WorldToViewportPoint(c);
            EXPECT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "yaw " << yaw << " corner " << corner;
        }
    }
    // Panning by some pixels moves what is at the focus by those pixels on the screen.
    view.ApplyTo(w.cam->GetTransform());
    const Vector3 focus = view.Focus;
    const Vector3 before = w.cam->WorldToScreenPoint(focus);
    view.Pan({40, -25}, 600.0f, w.cam->FieldOfView);  // the screen PickWorld sets
    view.ApplyTo(w.cam->GetTransform());
    const Vector3 after = w.cam->WorldToScreenPoint(focus);
    EXPECT_NEAR(after.x - before.x, 40.0f, 0.5f);
    EXPECT_NEAR(after.y - before.y, -25.0f, 0.5f);
    // Orbiting stops short of looking straight down; zooming stays within its distances.
    view.Orbit(0, 500);
    EXPECT_FLOAT_EQ(view.Pitch, EditorCamera::MaxPitch);
    view.Zoom(1000);
    EXPECT_FLOAT_EQ(view.Distance, EditorCamera::MinDistance);
    view.Zoom(-1000);
    EXPECT_FLOAT_EQ(view.Distance, EditorCamera::MaxDistance);
}
