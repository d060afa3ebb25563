// The feedback test driver: each key fires its effect; the money key never touches saved money.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "framework/effects/PackageTest.h"
#include "framework/ui/BrindleColors.h"
#include "platform/physics/Physics.h"

namespace {

using namespace Engine;
using Brindle::Scripts::PackageTest;
using Brindle::Scripts::Utilities::BrindleColors;

struct DriverWorld : Testing::EffectsWorld {
    PackageTest* driver = nullptr;
    DriverWorld() {
        SceneObject& o = ui.tw.Create("Driver");
        o.GetTransform().SetPosition({5, 1, 2});
        driver = &o.AddComponent<PackageTest>();
        ui.tw.Step();
    }
    void Key(KeyCode key, Vector2 pointer = {540, 960}) {
        InputFrame f;
        f.Press(key);
        f.PointerPosition = pointer;
        ui.tw.Input().Push(f);
        ui.tw.Step();
    }
};

TEST(PackageTest, KeyCShowsHiAtThePointer) {
    DriverWorld w;
    w.Key(KeyCode::C, {270, 480});
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text->GetText(), "Hi");
    EXPECT_EQ(texts[0]->Text->GetColor().WithAlpha(1), BrindleColors::Orange());
    const Vector2 at = texts[0]->Owner().GetComponent<RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(at.x, 270.0f, 0.5f);
}

TEST(PackageTest, KeyAFlashesRedAndCentresItselfOnAScratchBalance) {
    DriverWorld w;
    w.Key(KeyCode::A);
    // One frame into the fade towards transparent black.
    EXPECT_GT(w.flash->GetColor().r, 0.5f);
    EXPECT_EQ(w.flash->GetColor().g, 0.0f);
    EXPECT_GT(w.flash->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(w.driver->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(w.driver->GetTransform().Position().z, 2.0f);
    EXPECT_DOUBLE_EQ(w.driver->ScratchBalance(), 50.0);
    w.Key(KeyCode::A);
    EXPECT_DOUBLE_EQ(w.driver->ScratchBalance(), 100.0);
}

TEST(PackageTest, KeyFSlowsTimeAndMovesAlong) {
    DriverWorld w;
    w.Key(KeyCode::F);
    EXPECT_FLOAT_EQ(w.driver->GetTransform().Position().x, 8.0f);
    w.ui.tw.Step(30);
    EXPECT_LT(w.ui.tw.World().GetTime().TimeScale(), 0.5f);
}

TEST(PackageTest, KeyGFreezesTwentyFrames) {
    DriverWorld w;
    w.Key(KeyCode::G);
    EXPECT_FLOAT_EQ(w.ui.tw.World().GetTime().TimeScale(), 0.0f);
    w.ui.tw.Step(21);
    EXPECT_FLOAT_EQ(w.ui.tw.World().GetTime().TimeScale(), 1.0f);
}

TEST(PackageTest, PressOnAnObjectShowsWorldPos) {
    DriverWorld w;
    SceneObject& box = w.ui.tw.Create("Box");
    box.AddComponent<BoxCollider>();
    w.ui.tw.Step();
    w.ui.tw.Input().PushPointerDown({100, 100});  // beside the box: nothing
    w.ui.tw.Step();
    EXPECT_TRUE(w.ActiveTexts().empty());
    w.ui.tw.Input().PushPointerUp({100, 100});
    w.ui.tw.Input().PushPointerDown({540, 960});
    w.ui.tw.Step(2);
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text->GetText(), "WORLD POS");
    EXPECT_EQ(texts[0]->Text->GetColor().WithAlpha(1), BrindleColors::Red());
}

TEST(PackageTest, ShowcasePlaysTheTextThenTheFlashOnce) {
    DriverWorld w;
    w.driver->ShowcaseDelay = 0.5f;
    w.ui.tw.Step(31);
    EXPECT_EQ(w.ActiveTexts().size(), 1u);
    EXPECT_EQ(w.flash->GetColor().a, 0.0f);
    w.ui.tw.Step(30);
    EXPECT_GT(w.flash->GetColor().a, 0.3f);
    w.ui.tw.Step(240);
    EXPECT_TRUE(w.ActiveTexts().empty()) << "once only";
    EXPECT_EQ(w.flash->GetColor().a, 0.0f);
}

}  // namespace
