// Floating texts: container, position mapping, rise and fade, real-time removal, pooling.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "framework/effects/TimescaleManager.h"
#include "platform/assets/ObjectPool.h"
#include "platform/core/Log.h"

namespace {

using namespace Engine;
using Brindle::Scripts::TimeSystem::TimescaleManager;
using Brindle::Scripts::UI::FloatingText;
using Brindle::Scripts::UI::FloatingTexts;

// One step at 60 frames a second; 60 steps are one real second, whatever the time scale.
constexpr float Frame = 1.0f / 60.0f;

// Needs a RectTransform on the text's own object, as the fixture's template root has; the pointer
// is used unchecked.
Vector2 Anchored(const FloatingText* ft) { return ft->Owner().GetComponent<RectTransform>()->AnchoredPosition(); }

TEST(FloatingTexts, OneContainerPerCanvasCoveringIt) {
    Testing::EffectsWorld w;
    FloatingTexts::ShowFloatingText(Vector2{100, 100}, "a", Color::White());
    // A second text on the same canvas has to find the container made by the first, which the
    // count by name below confirms.
    FloatingTexts::ShowFloatingText(Vector2{200, 100}, "b", Color::White());
    RectTransform* container = FloatingTexts::Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Owner().Name, "FloatingTexts");
    EXPECT_EQ(container->Owner().Parent(), &w.ui.canvas->Owner());
    EXPECT_FLOAT_EQ(container->Width(), 1080.0f);
    EXPECT_FLOAT_EQ(container->Height(), 1920.0f);
    int containers = 0;
    for (const auto& c : w.ui.canvas->Owner().Children()) containers += c->Name == "FloatingTexts" ? 1 : 0;
    EXPECT_EQ(containers, 1);
    EXPECT_EQ(w.ActiveTexts().size(), 2u);

    // The canvas goes (a scene change): the next text makes a new container on the new canvas.
    w.ui.tw.World().Destroy(w.ui.canvas->Owner());
    // The old canvas is gone before the next one is made, so the text can only land on the second
    // canvas.
    w.ui.tw.Step();
    SceneObject& canvas2 = w.ui.tw.Create("Canvas2");
    canvas2.AddComponent<RectTransform>();
    canvas2.AddComponent<Canvas>().Refresh();
    w.AddScreenEffects(canvas2);
    FloatingTexts::ShowFloatingText(Vector2{100, 100}, "c", Color::White());
    ASSERT_NE(FloatingTexts::Container(), nullptr);
    EXPECT_EQ(FloatingTexts::Container()->Owner().Parent(), &canvas2);
    ASSERT_EQ(w.ActiveTexts().size(), 1u) << "the pool skips copies destroyed with the old canvas";
    EXPECT_EQ(w.ActiveTexts()[0]->Text->GetText(), "c");
}

TEST(FloatingTexts, ScreenAndWorldPointsMapToCanvasUnits) {
    Testing::EffectsWorld w;
    // Half of 1080 x 1920. The world point in the next call projects to the same spot, so one pair
    // of expected numbers serves both texts.
    FloatingTexts::ShowFloatingText(Vector2{540, 960}, "centre", Color::White());
    FloatingTexts::ShowFloatingText(Vector3{0, 0, 0}, "world", Color::White());  // straight ahead of the camera
    FloatingTexts::ShowFloatingText(Vector3{0, 0, -20}, "behind", Color::White());
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 2u) << "a point behind the camera shows nothing";
    for (const FloatingText* ft : texts) {
        EXPECT_NEAR(Anchored(ft).x, 540.0f, 0.01f) << ft->Text->GetText();
        EXPECT_NEAR(Anchored(ft).y, 960.0f, 0.01f) << ft->Text->GetText();
    }
}

TEST(FloatingTexts, RisesAndFadesToItsOwnColour) {
    Testing::EffectsWorld w;
    FloatingTexts::ShowFloatingText(Vector2{100, 200}, "red", Color::Red());
    FloatingTexts::ShowFloatingText(Vector2{500, 200}, "green", Color::Green());
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 2u);
    // At 0.5 seconds InExpo has covered 2^-5, or 1/32, of the way: about 4.7 of the 150 units of
    // rise, with alpha near 0.97.
    w.ui.tw.Step(30, Frame);
    // InExpo: half-way through the second the text has barely moved or faded.
    EXPECT_LT(Anchored(texts[0]).y - 200.0f, 10.0f);
    EXPECT_GT(texts[0]->Text->GetColor().a, 0.9f);
    w.ui.tw.Step(31, Frame);
    EXPECT_NEAR(Anchored(texts[0]).y, 350.0f, 0.01f);
    // Only alpha changes in the fade. Two texts of different colours run side by side, so a colour
    // shared between copies would show up here.
    EXPECT_EQ(texts[0]->Text->GetColor(), Color::Red().WithAlpha(0.0f));
    EXPECT_EQ(texts[1]->Text->GetColor(), Color::Green().WithAlpha(0.0f));
    // Both have faded out after 61 frames but are still active, since the return to the pool runs
    // on its own two-second timer.
    EXPECT_EQ(w.ActiveTexts().size(), 2u);
    w.ui.tw.Step(61, Frame);
    EXPECT_TRUE(w.ActiveTexts().empty()) << "back in the pool after two seconds";
}

TEST(FloatingTexts, AtTimeScaleZeroStaysStillAndGoesAfterTwoRealSeconds) {
    Testing::EffectsWorld w;
    TimescaleManager::SetTimescale(0.0f);
    FloatingTexts::ShowFloatingText(Vector2{100, 200}, "stopped", Color::White());
    const auto texts = w.ActiveTexts();
    ASSERT_EQ(texts.size(), 1u);
    // 119 frames are just under two real seconds and the two added below pass that mark. Rise and
    // fade follow game time, so neither moves meanwhile.
    w.ui.tw.Step(119, Frame);
    EXPECT_FLOAT_EQ(Anchored(texts[0]).y, 200.0f);
    EXPECT_FLOAT_EQ(texts[0]->Text->GetColor().a, 1.0f);
    w.ui.tw.Step(2, Frame);
    EXPECT_TRUE(w.ActiveTexts().empty());
}

TEST(FloatingTexts, AReusedCopyCarriesNoTweenOfItsLastShowing) {
    Testing::EffectsWorld w;
    TimescaleManager::SetTimescale(0.3f);  // the fade is not done when the copy goes back
    FloatingTexts::ShowFloatingText(Vector2{100, 200}, "first", Color::Red());
    FloatingText* first = w.ActiveTexts().at(0);
    // 125 frames are about 2.08 real seconds but only 0.6 of game time, so the copy goes back to
    // the pool with its one-second tween unfinished.
    w.ui.tw.Step(125, Frame);
    ASSERT_TRUE(w.ActiveTexts().empty());
    TimescaleManager::SetTimescale(1.0f);
    // Position and colour both differ from the first showing, so a leftover tween would pull the
    // text visibly away from the values checked below.
    FloatingTexts::ShowFloatingText(Vector2{700, 300}, "second", Color::Blue());
    ASSERT_EQ(w.ActiveTexts().size(), 1u);
    EXPECT_EQ(w.ActiveTexts()[0], first) << "the pooled copy is reused";
    // After 0.05 seconds InExpo has covered only about 0.0014 of the way, or 0.2 units of rise,
    // which explains the tight limits that follow.
    w.ui.tw.Step(3, Frame);
    EXPECT_EQ(first->Text->GetText(), "second");
    EXPECT_GT(first->Text->GetColor().a, 0.99f) << "no fade left over from the first showing";
    // Setting alpha back to 1 takes the slight fade out of the comparison and leaves only the
    // colour channels.
    EXPECT_EQ(first->Text->GetColor().WithAlpha(1.0f), Color::Blue());
    EXPECT_NEAR(Anchored(first).x, 700.0f, 0.01f);
    EXPECT_LT(Anchored(first).y, 301.0f);
    w.ui.tw.Step(60, Frame);
    EXPECT_NEAR(Anchored(first).y, 450.0f, 0.01f) << "rises 150 from its new place only";
}

TEST(FloatingTexts, MissingSetUpIsReportedAndShowsNothing) {
    {
        Testing::EffectsWorld w(/*withTemplate=*/false);
        // Capturing begins after the world is built, so the message found comes from the call and
        // not from the set-up.
        LogCapture log;
        FloatingTexts::ShowFloatingText(Vector2{1, 1}, "x", Color::White());
        EXPECT_TRUE(log.Contains("FloatingText"));
        EXPECT_TRUE(w.ActiveTexts().empty());
    }
    {
        Testing::TestWorld tw;  // no ScreenEffects anywhere
        // The template is present here, so the missing ScreenEffects is the only thing left to
        // report. The block above has already ended its own world.
        tw.World().Assets().Add(std::make_unique<Template>("FloatingText"));
        LogCapture log;
        FloatingTexts::ShowFloatingText(Vector2{1, 1}, "x", Color::White());
        EXPECT_TRUE(log.Contains("ScreenEffects"));
    }
}

}  // namespace
