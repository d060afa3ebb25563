// Progress bars: stored and drawn fill, edge icon placement, stepper dividers and their rebuild.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/ui/ProgressBar.h"
#include "framework/ui/ProgressBarStepper.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Engine;
using Brindle::Scripts::UI::ProgressBar;
using Brindle::Scripts::UI::ProgressBarStepper;

// A 400 x 40 bar (or 40 x 200 upright) with an edge icon anchored at its middle.
struct BarFixture {
    Testing::UiWorld ui;
    Image* image = nullptr;
    RectTransform* icon = nullptr;

    explicit BarFixture(FillMethod method = FillMethod::Horizontal, Vector2 size = {400, 40}) {
        RectTransform& bar = ui.Rect("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        image = &bar.Owner().AddComponent<Image>();
        image->SetImageType(ImageType::Filled);
        image->SetFillMethod(method);
        // The icon is a child of the bar anchored at its centre, so its anchored position is an
        // offset from the bar's middle: on the 400 wide bar, -200 is the left end and 200 the
        // right.
        icon = &ui.Rect("Edge", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}, &bar.Owner());
    }
};

TEST(ProgressBar, StoresAndDrawsTheProgressWithinZeroToOne) {
    BarFixture f;
    auto& bar = f.ui.tw.Create("Widget").AddComponent<ProgressBar>();
    bar.FilledImage = f.image;
    struct Case {
        float Set, Want;
    };
    // NaN needs its own case because it compares false with everything, so a clamp made of plain
    // comparisons can let it through. Here it has to count as 0.
    for (const Case& c : {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{1.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        bar.SetProgress(c.Set);
        // Both the stored value and the drawn one are clamped. ProgressBarStepper differs: it
        // keeps a ratio above 1 and limits what is drawn.
        EXPECT_FLOAT_EQ(bar.GetProgress(), c.Want) << c.Set;
        EXPECT_FLOAT_EQ(f.image->GetFillAmount(), c.Want) << c.Set;
    }
}

TEST(ProgressBar, EdgeIconFollowsTheEndOfTheFill) {
    struct Case {
        FillMethod Method;
        Vector2 Size;
        int Origin;
        float Progress;
        Vector2 Want;
    };
    // Along the fill axis the offset is (progress - 0.5) * length: 0.25 on a 400 wide bar gives
    // -100, and 0 on a 200 tall one gives -100. Origin 1 fills from the far end, which flips the
    // sign.
    const Case cases[] = {
        {FillMethod::Horizontal, {400, 40}, 0, 0.25f, {-100, 0}},
        {FillMethod::Horizontal, {400, 40}, 0, 1.0f, {200, 0}},
        {FillMethod::Horizontal, {400, 40}, 1, 0.25f, {100, 0}},  // filled from the right
        {FillMethod::Vertical, {40, 200}, 0, 0.5f, {0, 0}},
        {FillMethod::Vertical, {40, 200}, 0, 0.0f, {0, -100}},
        {FillMethod::Radial360, {100, 100}, 0, 0.7f, {5, 5}},  // other methods leave it alone
    };
    for (const Case& c : cases) {
        BarFixture f(c.Method, c.Size);
        f.image->FillOrigin = c.Origin;
        // Starts off centre on both axes. The horizontal and vertical cases expect 0 across the
        // fill, so the icon must be recentred there too, while the radial case must leave (5, 5)
        // untouched.
        f.icon->SetAnchoredPosition({5, 5});
        auto& bar = f.ui.tw.Create("Widget").AddComponent<ProgressBar>();
        bar.FilledImage = f.image;
        bar.EdgeIcon = f.icon;
        bar.ShowIconOnEdge = true;
        bar.SetProgress(c.Progress);
        EXPECT_TRUE(f.icon->Owner().ActiveSelf());
        EXPECT_NEAR(f.icon->AnchoredPosition().x, c.Want.x, 1e-3f) << static_cast<int>(c.Method) << " " << c.Progress;
        EXPECT_NEAR(f.icon->AnchoredPosition().y, c.Want.y, 1e-3f) << static_cast<int>(c.Method) << " " << c.Progress;
    }
}

TEST(ProgressBar, HiddenEdgeIconIsSwitchedOff) {
    BarFixture f;
    auto& bar = f.ui.tw.Create("Widget").AddComponent<ProgressBar>();
    bar.FilledImage = f.image;
    bar.EdgeIcon = f.icon;
    bar.SetProgress(0.5f);
    // ShowIconOnEdge is off unless set, and SetProgress then switches the icon's object off
    // instead of leaving it where it was.
    EXPECT_FALSE(f.icon->Owner().ActiveSelf());
    bar.ShowIconOnEdge = true;
    // The same 0.5 is passed again on purpose: SetProgress has to refresh the icon even when the
    // value hasn't changed, as this call is what applies the new flag.
    bar.SetProgress(0.5f);
    EXPECT_TRUE(f.icon->Owner().ActiveSelf());
}

TEST(ProgressBar, WithoutAnImageNothingHappens) {
    Testing::UiWorld ui;
    auto& bar = ui.tw.Create("Widget").AddComponent<ProgressBar>();
    bar.SetProgress(0.6f);
    // The progress is stored even with nothing to draw it on, so the missing image may skip the
    // drawing but not the store.
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.6f);
}

// Builds on the bar and icon, which exist by the time this constructor runs because the base is
// constructed first, and puts the stepper on a separate object.
struct StepperFixture : BarFixture {
    Template* divider = nullptr;
    ProgressBarStepper* stepper = nullptr;

    StepperFixture() {
        divider = ui.tw.World().Assets().Add(std::make_unique<Template>("Divider"));
        auto& rt = divider->Root().AddComponent<RectTransform>();
        // Dividers are anchored to the bar's left edge, unlike the icon, so their x counts from 0
        // at the left end and not from the middle.
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        rt.SetSizeDelta({4, 40});
        SceneObject& o = ui.tw.World().CreateObject("Stepper");
        // Kept off until the image, prefab and icon are assigned, so that enabling the stepper
        // finds them all in place.
        o.SetActive(false);
        stepper = &o.AddComponent<ProgressBarStepper>();
        stepper->FilledImage = image;
        stepper->StepperPrefab = divider;
        stepper->EdgeIcon = icon;
        stepper->ShowIconOnEdge = true;
        o.SetActive(true);
    }
    int Dividers() const { return static_cast<int>(stepper->Steppers().size()); }
};

TEST(ProgressBarStepper, FillIsFilledOverTotalAndDrawnWithinTheBar) {
    StepperFixture f;
    // Before any call there is one step with none filled, which gives an empty bar and avoids a
    // zero total.
    EXPECT_EQ(f.stepper->StepCount(), 1);
    EXPECT_FLOAT_EQ(f.image->GetFillAmount(), 0.0f);
    f.stepper->SetTotalStepCount(4);
    f.stepper->SetFilledStepCount(3);
    EXPECT_FLOAT_EQ(f.stepper->FillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(f.image->GetFillAmount(), 0.75f);
    f.stepper->SetFilledStepCount(6);
    // 6 of 4 steps is kept as 1.5, while the image gets 1.0. The icon must use the limited value
    // as well: 1.5 would put it at (1.5 - 0.5) * 400 = 400, well past the end at 200.
    EXPECT_FLOAT_EQ(f.stepper->FillAmount(), 1.5f);
    EXPECT_FLOAT_EQ(f.image->GetFillAmount(), 1.0f);
    EXPECT_NEAR(f.icon->AnchoredPosition().x, 200.0f, 1e-3f) << "the edge icon stays at the bar's end";
}

TEST(ProgressBarStepper, DividersSitBetweenTheSteps) {
    StepperFixture f;
    f.stepper->SetTotalStepCount(5);
    // Five steps have four boundaries between them. The assert also guards the loop below, which
    // indexes four entries.
    ASSERT_EQ(f.Dividers(), 4);
    for (int i = 0; i < 4; ++i) {
        const RectTransform* d = f.stepper->Steppers()[static_cast<size_t>(i)].Get();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Owner().Parent(), &f.image->Owner());
        // With five steps on a 400 wide bar the dividers stand at 80, 160, 240 and 320; neither
        // end of the bar gets one.
        EXPECT_NEAR(d->AnchoredPosition().x, 400.0f * static_cast<float>(i + 1) / 5.0f, 1e-3f);
    }
    f.stepper->SetTotalStepCount(1);
    EXPECT_EQ(f.Dividers(), 0);
}

TEST(ProgressBarStepper, ZeroStepsShowAnEmptyBar) {
    StepperFixture f;
    f.stepper->SetTotalStepCount(4);
    f.stepper->SetFilledStepCount(2);
    // Two filled steps over a total of 0 would be infinite, and over -3 would be about -0.67. Both
    // totals have to be treated as an empty bar.
    for (int total : {0, -3}) {
        f.stepper->SetTotalStepCount(total);
        EXPECT_EQ(f.Dividers(), 0);
        EXPECT_FLOAT_EQ(f.stepper->FillAmount(), 0.0f) << total;
        EXPECT_FLOAT_EQ(f.image->GetFillAmount(), 0.0f) << total;
        // Setting the filled count recomputes the fill too, so it needs the same handling of a
        // total that isn't positive. A float division by zero raises no error, hence the check for
        // a finite result.
        f.stepper->SetFilledStepCount(2);
        EXPECT_TRUE(std::isfinite(f.stepper->FillAmount()));
        EXPECT_FLOAT_EQ(f.image->GetFillAmount(), 0.0f) << total;
    }
}

TEST(ProgressBarStepper, RebuildKeepsTheEdgeIconAndRecomputesTheFill) {
    StepperFixture f;
    f.stepper->SetTotalStepCount(4);
    f.stepper->SetFilledStepCount(2);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    const Ref<RectTransform> oldDivider = f.stepper->Steppers()[0];
    f.stepper->SetTotalStepCount(8);
    // The filled count of 2 survives the change of total, so the fill goes from 2/4 to 2/8 without
    // another SetFilledStepCount.
    EXPECT_FLOAT_EQ(f.stepper->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(f.image->GetFillAmount(), 0.25f);
    // The destroyed dividers are checked after a step, which gives the world a frame to finish
    // removing them.
    f.ui.tw.Step();
    EXPECT_FALSE(oldDivider) << "old dividers are destroyed";
    ASSERT_TRUE(Ref<RectTransform>(f.icon)) << "an edge icon under the image is not a divider";
    EXPECT_TRUE(f.icon->Owner().ActiveSelf());
    EXPECT_EQ(f.Dividers(), 7);
    // Counting the children also catches leftovers: if the three old dividers were still there,
    // the total would be 11.
    EXPECT_EQ(f.image->GetTransform().ChildCount(), 8);  // seven dividers and the icon
}

}  // namespace
