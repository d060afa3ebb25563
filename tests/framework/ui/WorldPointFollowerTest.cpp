// A UI element kept over a world point, hidden while the point is behind the camera.
#include <gtest/gtest.h>

#include "framework/ui/WorldPointFollower.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Engine;
using Brindle::Scripts::UI::WorldPointFollower;

TEST(WorldPointFollower, SitsOnTheTargetsScreenPointAndHidesBehindTheCamera) {
    Testing::UiWorld ui;
    SceneObject& cam = ui.tw.Create("Camera");
    cam.AddComponent<Camera>().IsMain = true;
    cam.GetTransform().SetPosition({0, 0, -10});
    SceneObject& station = ui.tw.Create("Station");
    RectTransform& rt = ui.Rect("Ring", {0, 0}, {0, 0}, {0, 0}, {100, 100});
    SceneObject& ring = rt.Owner().CreateChild("Fill");
    auto& follow = rt.Owner().AddComponent<WorldPointFollower>();
    follow.Target = &station.GetTransform();
    follow.Offset = {0, 0, 0};
    ui.tw.Step();
    EXPECT_NEAR(rt.GetTransform().Position().x, 540.0f, 0.01f);
    EXPECT_NEAR(rt.GetTransform().Position().y, 960.0f, 0.01f);
    EXPECT_TRUE(ring.ActiveSelf());

    station.GetTransform().SetPosition({0, 0, -20});  // behind the camera
    ui.tw.Step();
    EXPECT_FALSE(ring.ActiveSelf());
    station.GetTransform().SetPosition({2, 0, 0});
    ui.tw.Step();
    EXPECT_TRUE(ring.ActiveSelf());
    EXPECT_GT(rt.GetTransform().Position().x, 540.0f);

    ui.tw.World().Destroy(station);
    ui.tw.Step(2);
    EXPECT_FALSE(ring.ActiveSelf()) << "no target: hidden";
}

}  // namespace
