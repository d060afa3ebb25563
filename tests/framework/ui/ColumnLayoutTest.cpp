// A column of UI elements closes up around hidden ones and follows shows, hides and resizes.
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/ColumnLayout.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Engine;
using Brindle::Scripts::UI::ColumnLayout;

struct Column {
    Testing::UiWorld ui;
    std::vector<RectTransform*> items;
    ColumnLayout* layout = nullptr;

    // Three items 80 tall, anchored to the canvas's top-left with the pivot at their top, at
    // authored places that leave room for every one of them.
    Column() {
        SceneObject& holder = ui.canvas->Owner();
        layout = &holder.AddComponent<ColumnLayout>();
        layout->Top = -100;
        layout->Spacing = 10;
        for (int i = 0; i < 3; ++i) {
            RectTransform& rt = ui.Rect("Item" + std::to_string(i), {0, 1}, {0, 1},
                                        {24, -100 - 90.0f * static_cast<float>(i)}, {200, 80});
            rt.SetPivot({0, 1});
            items.push_back(&rt);
            layout->Items.emplace_back(&rt.Owner());
        }
    }
    float Y(int i) const { return items[static_cast<size_t>(i)]->AnchoredPosition().y; }
};

TEST(ColumnLayout, ShownItemsStackFromTheTopAndHiddenOnesTakeNoRoom) {
    Column c;
    c.items[1]->Owner().SetActive(false);
    c.ui.tw.Step();
    EXPECT_FLOAT_EQ(c.Y(0), -100);
    EXPECT_FLOAT_EQ(c.Y(2), -190) << "the third item moves up into the hidden one's place";
    EXPECT_FLOAT_EQ(c.items[2]->AnchoredPosition().x, 24) << "horizontal place kept";

    c.items[1]->Owner().SetActive(true);  // shown later in play
    c.ui.tw.Step();
    EXPECT_FLOAT_EQ(c.Y(1), -190);
    EXPECT_FLOAT_EQ(c.Y(2), -280);

    c.items[0]->SetSizeDelta({200, 40});  // a resized item pushes the ones below
    c.ui.tw.Step();
    EXPECT_FLOAT_EQ(c.Y(1), -150);
    EXPECT_FLOAT_EQ(c.Y(2), -240);
}

TEST(ColumnLayout, PivotOtherThanTheTopEdgeIsPlacedByItsTopEdge) {
    Column c;
    c.items[1]->SetPivot({0, 0.5f});
    c.ui.tw.Step();
    EXPECT_FLOAT_EQ(c.Y(1), -190 - 40) << "a centred pivot sits half the height below the top edge";
    EXPECT_FLOAT_EQ(c.Y(2), -280);
}

TEST(ColumnLayout, DestroyedItemsAreSkipped) {
    Column c;
    c.ui.tw.World().Destroy(c.items[0]->Owner());
    c.ui.tw.Step(2);
    EXPECT_FLOAT_EQ(c.Y(1), -100);
    EXPECT_FLOAT_EQ(c.Y(2), -190);
}

}  // namespace
