// The pointer's hit test keeps each element's screen quad between queries: it must follow moves,
// size changes, disabling and new elements as a fresh test would.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace {

struct Ui {
    World world;
    SceneObject& canvasObject = world.CreateObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();

    Ui() {
        canvas.ScaleMode = CanvasScaleMode::ConstantPixelSize;
        world.GetInput().SetScreenSize({1000, 1000});
        canvas.Refresh();
    }
    Image& Box(Vector2 at, Vector2 size) {
        SceneObject& o = canvasObject.CreateChild("Box");
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return o.AddComponent<Image>();
    }
    Graphic* Hit(Vector2 p) { return EventSystem::RaycastTopmost(world, p); }
};

}  // namespace

TEST(HitCache, FollowsMovesResizesDisablingAndNewElements) {
    Ui ui;
    Image& a = ui.Box({100, 100}, {50, 50});
    EXPECT_EQ(ui.Hit({100, 100}), &a);
    EXPECT_EQ(ui.Hit({300, 300}), nullptr);

    a.GetRectTransform()->SetAnchoredPosition({300, 300});  // moved
    EXPECT_EQ(ui.Hit({100, 100}), nullptr);
    EXPECT_EQ(ui.Hit({300, 300}), &a);

    a.GetRectTransform()->SetSizeDelta({400, 400});  // grown
    EXPECT_EQ(ui.Hit({140, 140}), &a);

    a.Owner().GetTransform().SetLocalScale({0.1f, 0.1f, 1});  // shrunk by its transform
    EXPECT_EQ(ui.Hit({140, 140}), nullptr);
    a.Owner().GetTransform().SetLocalScale({1, 1, 1});

    Image& b = ui.Box({300, 300}, {20, 20});  // made later: drawn on top
    EXPECT_EQ(ui.Hit({300, 300}), &b);
    b.SetEnabled(false);
    EXPECT_EQ(ui.Hit({300, 300}), &a);
    a.RaycastTarget = false;
    EXPECT_EQ(ui.Hit({300, 300}), nullptr);
    a.RaycastTarget = true;

    ui.canvas.SetEnabled(false);  // a disabled canvas is not routed to
    EXPECT_EQ(ui.Hit({300, 300}), nullptr);
    ui.canvas.SetEnabled(true);
    EXPECT_EQ(ui.Hit({300, 300}), &a);
}

TEST(HitCache, HigherSortOrderCanvasIsHitFirstWhateverTheEnableOrder) {
    Ui low;
    Image& under = low.Box({100, 100}, {50, 50});
    SceneObject& otherObject = low.world.CreateObject("Top");
    Canvas& top = otherObject.AddComponent<Canvas>();
    top.ScaleMode = CanvasScaleMode::ConstantPixelSize;
    SceneObject& o = otherObject.CreateChild("Over");
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta({50, 50});
    rt.SetAnchoredPosition({100, 100});
    Image& over = o.AddComponent<Image>();
    EXPECT_EQ(low.Hit({100, 100}), &over);  // equal sort orders: the later in the hierarchy is on top
    low.canvas.SortOrder = 5;
    EXPECT_EQ(low.Hit({100, 100}), &under);
    EXPECT_EQ(Canvas::RootCanvases(low.world).back(), &low.canvas);
}
