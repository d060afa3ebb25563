#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"

using namespace Engine;

namespace {

struct LayoutCase {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, Anchored, SizeDelta;
    // Expected, in the parent's space (parent: 400 x 200 with its pivot at its centre).
    Vector2 PivotPosition;  // = the Transform's local x, y
    Vector2 Size;
    Vector2 OffsetMin, OffsetMax;
};

// gtest prints the case by its name, not as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.Name; }

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    Testing::UiWorld ui;
    RectTransform& parent = ui.Rect("Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    SceneObject& o = parent.Owner().CreateChild("Child");
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(c.AnchorMin, c.AnchorMax);
    rt.SetPivot(c.Pivot);
    rt.SetSizeDelta(c.SizeDelta);
    rt.SetAnchoredPosition(c.Anchored);

    const Vector3 local = o.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, c.PivotPosition.x, 1e-3f);
    EXPECT_NEAR(local.y, c.PivotPosition.y, 1e-3f);
    EXPECT_NEAR(rt.Width(), c.Size.x, 1e-3f);
    EXPECT_NEAR(rt.Height(), c.Size.y, 1e-3f);
    EXPECT_NEAR(rt.OffsetMin().x, c.OffsetMin.x, 1e-3f);
    EXPECT_NEAR(rt.OffsetMin().y, c.OffsetMin.y, 1e-3f);
    EXPECT_NEAR(rt.OffsetMax().x, c.OffsetMax.x, 1e-3f);
    EXPECT_NEAR(rt.OffsetMax().y, c.OffsetMax.y, 1e-3f);
    EXPECT_EQ(rt.AnchoredPosition(), c.Anchored);
    // The rectangle's own coordinates put the pivot at (0, 0).
    EXPECT_NEAR(rt.GetRect().x, -c.Pivot.x * c.Size.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        // Centre anchor, centre pivot: anchored position is the offset from the parent's centre.
        LayoutCase{"Centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {10, 20},
                   {100, 50},
                   {10, 20},
                   {100, 50},
                   {-40, -5},
                   {60, 45}},
        // Bottom-left anchor: measured from the parent's bottom-left corner (-200, -100).
        LayoutCase{
            "BottomLeft", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}, {-170, -60}, {100, 50}, {30, 40}, {130, 90}},
        // Top-right anchor with a top-right pivot.
        LayoutCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {80, 40}, {195, 95}, {80, 40}, {-85, -45}, {-5, -5}},
        // Stretched over the whole parent with a 10-unit margin on every side.
        LayoutCase{"StretchedWithMargin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {0, 0},
                   {380, 180},
                   {10, 10},
                   {-10, -10}},
        // Stretched horizontally along the bottom edge, pivot at the bottom.
        LayoutCase{"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 30}, {0, -88}, {400, 30}, {0, 12}, {0, 42}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(RectTransform, ParentResizeKeepsAnchoredPositions) {
    Testing::UiWorld ui;
    RectTransform& parent = ui.Rect("Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform& corner = ui.Rect("Corner", {1, 1}, {1, 1}, {-10, -10}, {20, 20}, &parent.Owner());
    RectTransform& fill = ui.Rect("Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, &parent.Owner());
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_NEAR(corner.Owner().GetTransform().LocalPosition().x, 290.0f, 1e-3f);
    EXPECT_NEAR(corner.Owner().GetTransform().LocalPosition().y, 140.0f, 1e-3f);
    EXPECT_NEAR(fill.Width(), 600.0f, 1e-3f);
}

TEST(RectTransform, TransformMovesShowInAnchoredPositionAndReparentKeepsWorldPlace) {
    Testing::UiWorld ui;
    RectTransform& a = ui.Rect("A", {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform& icon = ui.Rect("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // A world-space move (as a move tween does) changes the anchored position accordingly.
    const Vector3 start = icon.Owner().GetTransform().Position();
    icon.Owner().GetTransform().SetPosition(start + Vector3{30, -20, 0});
    EXPECT_EQ(icon.AnchoredPosition(), (Vector2{30, -20}));
    // Overlay canvas at scale 1: world units are screen pixels from the bottom-left.
    EXPECT_NEAR(start.x, 540.0f, 1e-3f);
    EXPECT_NEAR(start.y, 960.0f, 1e-3f);

    const Vector3 world = icon.Owner().GetTransform().Position();
    icon.Owner().GetTransform().SetParent(&a.Owner().GetTransform(), true);
    EXPECT_LT(Vector3::Distance(icon.Owner().GetTransform().Position(), world), 1e-3f);
    // A's centre is at (100, 100) on screen; the icon at (570, 940).
    EXPECT_NEAR(icon.AnchoredPosition().x, 470.0f, 1e-3f);
    EXPECT_NEAR(icon.AnchoredPosition().y, 840.0f, 1e-3f);
    icon.SetAnchoredPosition({0, 0});
    EXPECT_LT(Vector3::Distance(icon.Owner().GetTransform().Position(), {100, 100, 0}), 1e-3f);
}

TEST(RectTransform, OffsetsCoverTheParentExactly) {
    Testing::UiWorld ui;
    RectTransform& r = ui.Rect("Cover", {0.2f, 0.2f}, {0.4f, 0.4f}, {33, 44}, {50, 60});
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    EXPECT_NEAR(r.Width(), 1080.0f, 1e-2f);
    EXPECT_NEAR(r.Height(), 1920.0f, 1e-2f);
    Vector3 corners[4];
    r.GetWorldCorners(corners);
    EXPECT_LT(Vector3::Distance(corners[0], {0, 0, 0}), 1e-2f);
    EXPECT_LT(Vector3::Distance(corners[2], {1080, 1920, 0}), 1e-2f);
}

TEST(Canvas, ScalesToTheReferenceResolution) {
    Testing::UiWorld ui;
    ui.tw.Input().Push([] {
        InputFrame f;
        f.ScreenSize = {540, 960};
        return f;
    }());
    ui.tw.Step();
    ui.canvas->Refresh();
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 0.5f, 1e-5f);
    auto* root = ui.canvas->Owner().GetComponent<RectTransform>();
    EXPECT_NEAR(root->Width(), 1080.0f, 1e-2f) << "canvas units stay at the reference resolution";
    Vector3 corners[4];
    root->GetWorldCorners(corners);
    EXPECT_LT(Vector3::Distance(corners[2], {540, 960, 0}), 1e-2f) << "and cover the screen in pixels";
}

}  // namespace
