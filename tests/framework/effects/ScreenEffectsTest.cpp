// Screen flash and fade, and the touch blocking of the fade.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "platform/core/Log.h"

namespace {

using namespace Engine;

// Checks the screen flash and fade by reading the overlay's colour after a counted number of 1/60
// s frames. Both effects write the same overlay, so starting one replaces the other, and touches
// are blocked only for a running fade. Frame turns durations into steps: 0.2 s is 12 and 1 s is
// 60.
constexpr float Frame = 1.0f / 60.0f;

TEST(ScreenEffects, FlashShowsTheColourAndFadesOut) {
    Testing::EffectsWorld w;
    w.ui.tw.Step();
    EXPECT_FALSE(w.flash->RaycastTarget) << "the overlay never catches touches by itself";
    w.effects->Flash(Color::Red(), 0.8f, 0.2f);
    EXPECT_EQ(w.flash->GetColor(), Color(1, 0, 0, 0.8f));
    // Six frames are 0.1 s, halfway through the flash.
    w.ui.tw.Step(6, Frame);
    const float mid = w.flash->GetColor().a;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.8f);
    // A second flash restarts from full strength.
    w.effects->Flash(Color::Red(), 0.8f, 0.2f);
    EXPECT_FLOAT_EQ(w.flash->GetColor().a, 0.8f);
    w.ui.tw.Step(13, Frame);
    EXPECT_EQ(w.flash->GetColor(), Color::Clear());
}

TEST(ScreenEffects, FadeBlocksTouchesUntilItEnds) {
    Testing::EffectsWorld w;
    w.ui.tw.Step();
    w.effects->Fade(Color::Black(), 1.0f);
    EXPECT_TRUE(w.effects->IsBlockingTouches());
    // Thirty frames are half of the fade, where the colour is at its fullest; 31 more pass the
    // end.
    w.ui.tw.Step(30, Frame);
    EXPECT_NEAR(w.flash->GetColor().a, 1.0f, 1e-4f);
    EXPECT_TRUE(w.effects->IsBlockingTouches());
    w.ui.tw.Step(31, Frame);
    EXPECT_NEAR(w.flash->GetColor().a, 0.0f, 1e-4f);
    EXPECT_FALSE(w.effects->IsBlockingTouches());
}

TEST(ScreenEffects, FlashDuringAFadeUnblocksTouches) {
    Testing::EffectsWorld w;
    w.ui.tw.Step();
    w.effects->Fade(Color::Black(), 1.0f);
    w.ui.tw.Step(10, Frame);
    w.effects->Flash(Color::White(), 0.5f, 0.2f);
    EXPECT_FALSE(w.effects->IsBlockingTouches());
    // Longer than the 50 frames the replaced fade had left, so a leftover of it would show.
    w.ui.tw.Step(90, Frame);
    EXPECT_FALSE(w.effects->IsBlockingTouches());
    EXPECT_EQ(w.flash->GetColor(), Color::Clear());
    // A fade restarted during a fade keeps blocking until the new one ends.
    w.effects->Fade(Color::Black(), 1.0f);
    w.ui.tw.Step(10, Frame);
    w.effects->Fade(Color::Black(), 1.0f);
    EXPECT_TRUE(w.effects->IsBlockingTouches());
    // 65 frames after the first fade began, but only 55 of 60 into the second, so the first one's
    // end must not unblock.
    w.ui.tw.Step(55, Frame);
    EXPECT_TRUE(w.effects->IsBlockingTouches());
    w.ui.tw.Step(10, Frame);
    EXPECT_FALSE(w.effects->IsBlockingTouches());
}

TEST(ScreenEffects, InstanceIsTheScenesOwnAndABareOneOnlyWarns) {
    {
        Testing::EffectsWorld w;
        EXPECT_EQ(Brindle::Scripts::Utilities::ScreenEffects::Instance(), w.effects);
    }
    // The block above has destroyed the world with the effects in it, so Instance has to create
    // one here.
    Testing::TestWorld empty;
    auto* bare = Brindle::Scripts::Utilities::ScreenEffects::Instance();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->IsCreatedOnDemand());
    LogCapture log;
    bare->Flash(Color::Red(), 0.8f, 0.2f);
    bare->Fade(Color::Black(), 1.0f);
    bare->Flash(Color::Red(), 0.8f, 0.2f);
    // Three calls give a single warning, so it is not repeated per call.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(bare->IsBlockingTouches());
}

}  // namespace
