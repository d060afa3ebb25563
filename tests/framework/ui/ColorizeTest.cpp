// UI colourising (shades, gradient, group) and the button press feedback.
#include <gtest/gtest.h>

#include "framework/ui/BrindleColors.h"
#include "framework/ui/ButtonClickFeedbacks.h"
#include "framework/ui/ColorExtensions.h"
#include "framework/ui/UiColorize.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Engine;
using Brindle::Scripts::Extensions::ColorExtensions;
using Brindle::Scripts::UI::ButtonClickFeedbacks;
using Brindle::Scripts::UI::UIColorize;
using Brindle::Scripts::UI::UiColorizeGradient;
using Brindle::Scripts::UI::UiColorizeGroup;
using Brindle::Scripts::Utilities::BrindleColors;

// Compares channel by channel within 1e-4, so rounding from a trip through HSV doesn't fail a
// case, and the label names the case that did.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(ShadedColor, QuarterStepsTowardsWhiteOrBlackThenALift) {
    const Color half{0.5f, 0.25f, 0.0f, 0.3f};
    // The 0.3 alpha passed in is dropped: even shade 0, which leaves red, green and blue as they
    // are, returns an opaque colour.
    ExpectColor(ColorExtensions::GetShadedColor(half, 0), {0.5f, 0.25f, 0.0f, 1.0f},
                "shade 0 keeps the colour, alpha 1");
    // +1: a quarter of the way to white = (0.625, 0.4375, 0.25): h 1/12, s 0.6, v 0.625; then s 0.675, v 0.675.
    {
        const Color c = ColorExtensions::GetShadedColor(half, 1);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // The lift is added after the step to white: 0.6 + 0.075 for saturation and 0.625 + 0.05
        // for value. Lifting first would give different numbers, so this pins the order of the two
        // stages.
        EXPECT_NEAR(s, 0.675f, 1e-4f);
        EXPECT_NEAR(v, 0.675f, 1e-4f);
        EXPECT_NEAR(h, 1.0f / 12.0f, 1e-4f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
    // -2: half way to black = (0.25, 0.125, 0): s 1 + 0.12, v 0.25 + 0.12; the saturation goes past 1 (no limit).
    {
        const Color c = ColorExtensions::GetShadedColor(half, -2);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        EXPECT_NEAR(v, 0.37f, 1e-4f);
        // The lowest channel is v * (1 - s) = 0.37 * (1 - 1.12), about -0.044. Clamping the
        // saturation to 1 would make it 0 and fail here.
        EXPECT_LT(c.b, 0.0f) << "over-saturated: a channel leaves 0..1";
    }
    // +4 and beyond reach white first (hue 0, saturation 0), then the lift: value 1.2 at +4
    // leaves the 0..1 range, saturation 0.3 tints it.
    {
        const Color c = ColorExtensions::GetShadedColor(BrindleColors::Purple(), 4);
        // White lifted by four steps has s 0.3 and v 1.2. With hue 0, red takes the full value and
        // the other two get 1.2 * (1 - 0.3) = 0.84, so the tint is reddish although the input was
        // purple.
        ExpectColor(c, {1.2f, 0.84f, 0.84f, 1.0f}, "shade 4");
        // The mix with white stops at four steps but the lift goes on growing with the shade, so
        // shade 6 is brighter still than the 1.2 of shade 4.
        EXPECT_GT(ColorExtensions::GetShadedColor(BrindleColors::Purple(), 6).r, 1.2f);
    }
    // An exact comparison works because both inputs become the same white before the lift, so
    // nothing of the original hue is left to differ.
    EXPECT_EQ(ColorExtensions::GetShadedColor(BrindleColors::Green(), 4),
              ColorExtensions::GetShadedColor(BrindleColors::Red(), 4))
        << "four steps up reach white whatever the colour";
}

TEST(UIColorize, TintsItsImageOnEnableAndWithoutAnImageDoesNothing) {
    Testing::UiWorld ui;
    RectTransform& rt = ui.Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Image& image = rt.Owner().AddComponent<Image>();
    image.SetColor({0.1f, 0.1f, 0.1f, 0.5f});
    // The object is off while the component is added and set up, so the SetActive(true) below is
    // an enable that already sees Orange and shade -1.
    rt.Owner().SetActive(false);
    auto& colorize = rt.Owner().AddComponent<UIColorize>();
    colorize.UiColor = BrindleColors::Orange();
    colorize.Shade = -1;
    rt.Owner().SetActive(true);
    // The expected colour comes from GetShadedColor itself, so this checks the wiring and not the
    // shading maths. The image's old alpha of 0.5 is replaced along with its colour.
    ExpectColor(image.GetColor(), ColorExtensions::GetShadedColor(BrindleColors::Orange(), -1), "tinted on enable");
    // The test never assigns ColorImage; the component has to find the Image on its own object.
    EXPECT_EQ(colorize.ColorImage.Get(), &image);

    SceneObject& bare = ui.tw.Create("Bare");
    auto& lonely = bare.AddComponent<UIColorize>();
    // Called directly, with no Image to find: the call has to return quietly and leave the
    // reference empty.
    lonely.ApplyColor();
    EXPECT_FALSE(lonely.ColorImage);
}

TEST(UiColorizeGroup, PushesItsColourToEveryColouriseBelow) {
    Testing::UiWorld ui;
    RectTransform& panel = ui.Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& group = panel.Owner().AddComponent<UiColorizeGroup>();
    RectTransform& a = ui.Rect("A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, &panel.Owner());
    Image& imageA = a.Owner().AddComponent<Image>();
    auto& colorA = a.Owner().AddComponent<UIColorize>();
    colorA.Shade = 2;
    RectTransform& hidden = ui.Rect("Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, &panel.Owner());
    Image& imageHidden = hidden.Owner().AddComponent<Image>();
    auto& colorHidden = hidden.Owner().AddComponent<UIColorize>();
    // Switched off before the colour is pushed, so the group's search has to take in inactive
    // children as well.
    hidden.Owner().SetActive(false);
    RectTransform& g = ui.Rect("Gradient", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, &panel.Owner());
    g.Owner().AddComponent<Image>();
    auto& gradient = g.Owner().AddComponent<UIGradient>();
    auto& colorGradient = g.Owner().AddComponent<UiColorizeGradient>();
    colorGradient.TopAlpha = 0.5f;

    group.UiColor = BrindleColors::Green();
    // The children keep their own shades: the group hands down the base colour, and A then applies
    // its shade 2 to it.
    group.ApplyColors();
    ExpectColor(imageA.GetColor(), ColorExtensions::GetShadedColor(BrindleColors::Green(), 2), "active colourise");
    // One base colour gives both ends of the gradient, two shades up for the top and two down for
    // the bottom. TopAlpha then replaces the alpha of the top colour, while the bottom one stays
    // opaque.
    ExpectColor(gradient.LinearColor1, ColorExtensions::GetShadedColor(BrindleColors::Green(), 2).WithAlpha(0.5f),
                "gradient top");
    ExpectColor(gradient.LinearColor2, ColorExtensions::GetShadedColor(BrindleColors::Green(), -2), "gradient bottom");
    // The hidden one keeps the new base colour and shows it when it comes back.
    EXPECT_EQ(colorHidden.UiColor, BrindleColors::Green());
    hidden.Owner().SetActive(true);
    ExpectColor(imageHidden.GetColor(), ColorExtensions::GetShadedColor(BrindleColors::Green(), 0), "shown later");
}

// A 200 x 100 button in the middle of a 1080 x 1920 canvas, with the event router.
struct ButtonFixture {
    Testing::UiWorld ui;
    Button* button = nullptr;
    Transform* t = nullptr;
    ButtonFixture() {
        ui.tw.Create("Events").AddComponent<EventSystem>();
        RectTransform& rt = ui.Rect("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        rt.Owner().AddComponent<Image>();
        button = &rt.Owner().AddComponent<Button>();
        rt.Owner().AddComponent<ButtonClickFeedbacks>();
        t = &rt.Owner().GetTransform();
    }
    // Presses at the middle of the canvas, where the button sits. The event is queued, so the step
    // is what delivers it.
    void Press() {
        ui.tw.Input().PushPointerDown({540, 960});
        ui.tw.Step();
    }
    // Lets go over the same point. The step here already runs one frame of whatever the release
    // starts, before the caller steps further.
    void Release() {
        ui.tw.Input().PushPointerUp({540, 960});
        ui.tw.Step();
    }
};

TEST(ButtonClickFeedbacks, ShrinksWhilePressedAndSpringsBack) {
    ButtonFixture f;
    f.Press();
    // The shrink to 0.95 is complete in the frame that handles the press; it is set at once and
    // not tweened.
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 0.95f);
    f.ui.tw.Step(3);
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 0.95f) << "held";
    f.Release();
    float peak = 0.0f;
    // The overshoot lasts a few frames, so the scale is sampled after each step; a look at the end
    // would find just the settled 1.0.
    for (int i = 0; i < 20; ++i) {
        f.ui.tw.Step();
        peak = std::max(peak, f.t->LocalScale().x);
    }
    EXPECT_GT(peak, 1.0f) << "springs past full size (OutBack)";
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 1.0f);
}

TEST(ButtonClickFeedbacks, NotInteractableDoesNotShrinkButStillTweensBack) {
    ButtonFixture f;
    // Starting at 0.5 tells the two effects apart: a shrink on press would set 0.95, and a tween
    // on release moves the scale to 1.
    f.t->SetLocalScale({0.5f, 0.5f, 0.5f});
    f.button->SetInteractable(false);
    f.Press();
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 0.5f);
    f.Release();
    f.ui.tw.Step(20);
    // The release runs its tween whether or not the button is interactable, and it ends at 1, not
    // at the 0.5 the button had when pressed.
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 1.0f);
}

TEST(ButtonClickFeedbacks, DisabledWhilePressedReturnsToRestScale) {
    ButtonFixture f;
    f.Press();
    // Stops the test if the press had no effect; otherwise the check for 1.0 below would pass
    // without proving anything.
    ASSERT_FLOAT_EQ(f.t->LocalScale().x, 0.95f);
    f.t->Owner().SetActive(false);
    // No step runs in between, so the reset has to happen in the disable itself and can't be left
    // to a tween.
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 1.0f);
    f.t->Owner().SetActive(true);
    // A few frames without input show that neither the old press nor a leftover tween changes the
    // scale after the button returns.
    f.ui.tw.Step(5);
    EXPECT_FLOAT_EQ(f.t->LocalScale().x, 1.0f);
}

}  // namespace
