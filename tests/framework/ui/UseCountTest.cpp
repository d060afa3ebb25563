// Use-count row: building, clamping, and the pop and shrink animations under quick changes.
#include <gtest/gtest.h>

#include "framework/ui/UseCountContainer.h"
#include "framework/ui/UseCountIcon.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace Engine;
using Brindle::Scripts::UI::UseCountContainer;
using Brindle::Scripts::UI::UseCountIcon;

// The animations last a quarter of a second, which is 15 of these frames. The step counts in the
// tests are chosen around that: 12 and 14 fall before the end, 16 and 30 after it.
constexpr float Frame = 1.0f / 60.0f;

struct RowFixture {
    Testing::UiWorld ui;
    UseCountContainer* row = nullptr;

    RowFixture() {
        Template* icon = ui.tw.World().Assets().Add(std::make_unique<Template>("LifeIcon"));
        SceneObject& root = icon->Root();
        root.AddComponent<RectTransform>().SetSizeDelta({60, 60});
        SceneObject& full = root.CreateChild("Full");
        full.AddComponent<RectTransform>();
        // This points at the template's own child, so a copy of the icon must have the reference
        // moved to the matching child of the copy.
        root.AddComponent<UseCountIcon>().FullImage = &full;
        RectTransform& rt = ui.Rect("Lives", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60});
        row = &rt.Owner().AddComponent<UseCountContainer>();
        row->IconPrefab = icon;
    }

    // Icons whose full picture is shown, and whether each icon is fully settled (scale 1 or hidden).
    int Shown() const {
        // Counts pictures that are switched on, which includes one that is still shrinking after a
        // use.
        int n = 0;
        for (const auto& i : row->Icons()) n += i->FullImage->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Counts the icons' own state, which changes as soon as a use starts, so it can be lower than
    // Shown() during a shrink.
    int Full() const {
        int n = 0;
        for (const auto& i : row->Icons()) n += i->IsFull() ? 1 : 0;
        return n;
    }
    Transform& Picture(size_t i) const { return row->Icons()[i]->FullImage->GetTransform(); }
};

TEST(UseCountContainer, NoRowBeforeTheFirstMaximum) {
    RowFixture f;
    // With no maximum set there is nothing to fill, so neither call may create icons or fail on
    // the empty row.
    f.row->SetRemainingCount(2);
    f.row->AddOne();
    EXPECT_TRUE(f.row->Icons().empty());
    EXPECT_EQ(f.row->Owner().GetTransform().ChildCount(), 0);
}

TEST(UseCountContainer, BuildsARowOfEmptyIconsLaidOutLeftToRight) {
    RowFixture f;
    f.row->SetMaxCount(3);
    ASSERT_EQ(f.row->Icons().size(), 3u);
    EXPECT_EQ(f.Shown(), 0);
    for (size_t i = 0; i < 3; ++i) {
        const auto* rt = f.row->Icons()[i]->Owner().GetComponent<RectTransform>();
        // Icons 60 wide with gaps of 12 stand 72 apart, centred on the row: -72, 0 and 72 for
        // three of them.
        EXPECT_NEAR(rt->AnchoredPosition().x, (static_cast<float>(i) - 1.0f) * 72.0f, 1e-3f);
        // The copy's picture is its own, not the template's.
        EXPECT_EQ(f.row->Icons()[i]->FullImage->Parent(), &f.row->Icons()[i]->Owner());
    }
}

TEST(UseCountContainer, CountsStayWithinTheMaximum) {
    RowFixture f;
    f.row->SetMaxCount(3);
    f.row->SetRemainingCount(7);
    EXPECT_EQ(f.row->CurrentCount(), 3);
    EXPECT_EQ(f.Shown(), 3) << "all three at once";
    f.row->AddOne();
    EXPECT_EQ(f.row->CurrentCount(), 3);
    f.row->SetRemainingCount(0);
    // A use at zero must not take the count below it, just as a gain at the maximum must not take
    // it above.
    f.row->UseOne();
    EXPECT_EQ(f.row->CurrentCount(), 0);
    f.ui.tw.Step();
    EXPECT_EQ(f.Shown(), 0);
    // A lowered maximum lowers the count with it.
    f.row->SetRemainingCount(3);
    f.row->SetMaxCount(2);
    EXPECT_EQ(f.row->CurrentCount(), 2);
    // A negative maximum acts as zero: the count drops to 0 and the row loses its icons.
    f.row->SetMaxCount(-1);
    EXPECT_EQ(f.row->CurrentCount(), 0);
    EXPECT_TRUE(f.row->Icons().empty());
}

TEST(UseCountContainer, NewMaximumBuildsEmptyIconsUntilTheNextUpdate) {
    RowFixture f;
    f.row->SetMaxCount(3);
    f.row->SetRemainingCount(3);
    f.row->SetMaxCount(5);
    EXPECT_EQ(f.row->CurrentCount(), 3);
    // The count survives a new maximum, but the new icons start empty, so what is shown lags
    // behind the count until the row is redrawn.
    EXPECT_EQ(f.Shown(), 0);
    f.ui.tw.Step();
    // Checked after a step so that the removal of the old row has gone through; otherwise there
    // could be 3 + 5 = 8 children.
    EXPECT_EQ(f.row->Owner().GetTransform().ChildCount(), 5) << "the old icons are gone";
    f.row->UpdateUiImmediately();
    EXPECT_EQ(f.Shown(), 3);
}

TEST(UseCountContainer, UseShrinksAndGainPopsOverAQuarterSecond) {
    RowFixture f;
    f.row->SetMaxCount(3);
    f.row->SetRemainingCount(3);
    f.row->UseOne();
    // The icon stops being full at once, while its picture stays on until the shrink is over.
    EXPECT_EQ(f.Full(), 2);
    f.ui.tw.Step(12, Frame);
    EXPECT_TRUE(f.Picture(2).Owner().ActiveSelf()) << "still shrinking";
    EXPECT_LT(f.Picture(2).LocalScale().x, 0.8f);
    // 12 + 4 = 16 frames is just past the quarter second, so the shrink has ended and switched the
    // picture off.
    f.ui.tw.Step(4, Frame);
    EXPECT_FALSE(f.Picture(2).Owner().ActiveSelf());
    f.row->AddOne();
    EXPECT_TRUE(f.Picture(2).Owner().ActiveSelf());
    // The pop starts in the call itself: the picture is on at scale 0 before any frame has run.
    EXPECT_FLOAT_EQ(f.Picture(2).LocalScale().x, 0.0f);
    f.ui.tw.Step(16, Frame);
    EXPECT_FLOAT_EQ(f.Picture(2).LocalScale().x, 1.0f);
}

TEST(UseCountContainer, TwoQuickUsesShrinkTheLastTwo) {
    RowFixture f;
    f.row->SetMaxCount(3);
    f.row->SetRemainingCount(3);
    f.row->UseOne();
    f.ui.tw.Step(2, Frame);
    // The count is already 2, so this use has to take icon 1 and leave the running shrink of icon
    // 2 alone. After ten more frames icon 2 has shrunk for 12 and icon 1 for 10.
    f.row->UseOne();
    f.ui.tw.Step(10, Frame);
    EXPECT_FLOAT_EQ(f.Picture(0).LocalScale().x, 1.0f);
    EXPECT_LT(f.Picture(1).LocalScale().x, 1.0f);
    EXPECT_LT(f.Picture(2).LocalScale().x, f.Picture(1).LocalScale().x) << "the first use is further along";
    f.ui.tw.Step(20, Frame);
    EXPECT_EQ(f.Shown(), 1);
}

TEST(UseCountContainer, UseThenGainWithinTheAnimationShowsTheRightCount) {
    struct Case {
        const char* Name;
        int FramesBetween;
    };
    // The gain arrives at frame 0, 5 or 14 of the 15 frame shrink, and in all three cases the pop
    // has to replace it on the same icon.
    for (const Case& c : {Case{"same frame", 0}, Case{"mid-shrink", 5}, Case{"just before the end", 14}}) {
        RowFixture f;
        f.row->SetMaxCount(3);
        f.row->SetRemainingCount(3);
        f.row->UseOne();
        f.ui.tw.Step(c.FramesBetween, Frame);
        f.row->AddOne();
        // Half a second outlasts both animations, so a shrink that was not cancelled would have
        // reached its end and hidden the picture by now.
        f.ui.tw.Step(30, Frame);
        EXPECT_EQ(f.row->CurrentCount(), 3) << c.Name;
        EXPECT_EQ(f.Shown(), 3) << c.Name;
        EXPECT_FLOAT_EQ(f.Picture(2).LocalScale().x, 1.0f) << c.Name;
    }
    // And the other way round: a gain cut short by a use ends empty.
    RowFixture f;
    f.row->SetMaxCount(3);
    f.row->SetRemainingCount(2);
    f.row->AddOne();
    f.ui.tw.Step(5, Frame);
    f.row->UseOne();
    f.ui.tw.Step(30, Frame);
    EXPECT_EQ(f.Shown(), 2);
}

TEST(UseCountContainer, ImmediateSetDuringAnAnimationWins) {
    RowFixture f;
    f.row->SetMaxCount(3);
    f.row->SetRemainingCount(3);
    f.row->UseOne();
    f.ui.tw.Step(5, Frame);
    f.row->SetRemainingCount(3);
    // No step has run since the set, so the full scale must be written directly instead of being
    // left to a pop.
    EXPECT_FLOAT_EQ(f.Picture(2).LocalScale().x, 1.0f);
    // Runs past the point where the interrupted shrink would have finished, to show that it no
    // longer touches the picture.
    f.ui.tw.Step(30, Frame);
    EXPECT_EQ(f.Shown(), 3);
    EXPECT_FLOAT_EQ(f.Picture(2).LocalScale().x, 1.0f);
}

}  // namespace
