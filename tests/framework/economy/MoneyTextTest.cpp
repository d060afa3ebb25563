// The balance text: its count-up timeline, its punch and how it follows plain changes.
#include "framework/economy/MoneyText.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "platform/tween/Tweens.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::MoneyText;

// Follows the balance text frame by frame on a stepped clock. AddToBalance with a coin count and a
// screen point starts the animated path: the last enabled text swells, the number counts up, then
// the size settles. AddToBalance with the amount alone is a plain change, which ends a running
// count and shows the balance at once. Tests start a change, advance with RunUntil, and read the
// shown string, the visual value and the x scale.
class MoneyTextTest : public EconomyTesting::EconomyTest {
protected:
    // Prefix, suffix and text are set while the object is inactive, so enabling already draws with
    // them. The zero-length step runs the first frame without moving time, which keeps later
    // timelines starting at 0. The text added last is also the last one enabled.
    MoneyText& AddText(const std::string& name, const std::string& prefix = "", const std::string& suffix = "") {
        auto& o = UiObject(name);
        o.SetActive(false);
        auto& text = o.AddComponent<Engine::Text>();
        auto& money = o.AddComponent<MoneyText>();
        money.Text = &text;
        money.Prefix = prefix;
        money.Suffix = suffix;
        o.SetActive(true);
        world->Step(1, 0.0f);  // its first frame
        return money;
    }
    static std::string Shown(const MoneyText& m) { return m.Text->GetText(); }
    static float ScaleOf(const MoneyText& m) { return m.GetTransform().LocalScale().x; }
    // Advances to `seconds` after the change, in frames of 1/20 s.
    void RunUntil(float seconds) {
        // The target is absolute: going from 0.45 to 0.65 runs four frames, not thirteen. The
        // half-frame margin absorbs the rounding error of summing 0.05f, which could otherwise add
        // or lose a frame.
        while (_elapsed + 0.025f < seconds) {
            world->Step(1, 0.05f);
            _elapsed += 0.05f;
        }
    }

private:
    // Moves in RunUntil alone; frames stepped directly on the world are not counted. The tests
    // that use it make their first animated change while it is still 0.
    float _elapsed = 0;
};

TEST_F(MoneyTextTest, CountUpSwellsCountsAndSettlesWithTheCoins) {
    auto& money = AddText("Balance", "$", " coins");
    EXPECT_EQ(Shown(money), "$0 coins");
    BalanceManager::AddToBalance(1000, 5, Engine::Vector2{0.5f, 0.5f});

    RunUntil(0.45f);
    EXPECT_FLOAT_EQ(ScaleOf(money), 1.0f) << "the swell waits 0.5 s";
    RunUntil(0.65f);
    EXPECT_NEAR(ScaleOf(money), 1.2f, 1e-4f) << "swollen by 0.6 s";
    RunUntil(0.95f);
    EXPECT_EQ(Shown(money), "$0 coins") << "the count waits 1 s";
    RunUntil(1.55f);
    // At 1.55 s the count is (1.55 - 1.0) / 1.1 = half done, so 500 of 1000. One frame moves it by
    // about 45, so a tolerance of 30 accepts the middle but not a full frame of error.
    EXPECT_NEAR(money.VisualValue(), 500.0, 30.0) << "linear from 1.0 s to 2.1 s";
    EXPECT_NEAR(ScaleOf(money), 1.2f, 1e-4f);
    RunUntil(2.15f);
    EXPECT_EQ(Shown(money), "$1.0K coins");
    EXPECT_FALSE(money.IsCounting());
    RunUntil(2.25f);
    EXPECT_NEAR(ScaleOf(money), 1.0f, 1e-4f) << "settled by 2.2 s";
}

// Between whole amounts the count shows whole coins on every frame; towards a fractional amount
// it keeps the decimal.
TEST_F(MoneyTextTest, ACountBetweenWholeAmountsShowsWholeSteps) {
    for (const double added : {70.0, 70.5}) {
        SCOPED_TRACE(added);
        // The balance goes back to 0 before the new text is enabled, so both rounds count from 0
        // to the added amount.
        BalanceManager::SetCurrentBalance(0);
        auto& money = AddText("Balance" + std::to_string(added));
        BalanceManager::AddToBalance(added, 3, Engine::Vector2{0.5f, 0.5f});
        bool sawDecimal = false;
        // 60 frames of 0.05 s make 3 s, well past the end of the count at 2.1 s. One frame into
        // it, 70 * 0.05 / 1.1 is about 3.2, which would show a decimal if whole steps were not
        // enforced.
        for (int i = 0; i < 60; ++i) {
            world->Step(1, 0.05f);
            sawDecimal = sawDecimal || Shown(money).find('.') != std::string::npos;
        }
        EXPECT_EQ(sawDecimal, added != 70.0) << Shown(money);
        EXPECT_FALSE(money.IsCounting());
    }
}

TEST_F(MoneyTextTest, PlainChangeDuringACountUpEndsOnTheBalance) {
    auto& money = AddText("Balance");
    BalanceManager::AddToBalance(200, 5, Engine::Vector2{0.5f, 0.5f});  // coins
    RunUntil(1.5f);
    // Confirms that the count is still on its way, at about 91 of 200, so the plain change really
    // interrupts something.
    ASSERT_TRUE(money.IsCounting());
    BalanceManager::AddToBalance(-50);  // an upgrade bought meanwhile
    EXPECT_FALSE(money.IsCounting());
    EXPECT_EQ(Shown(money), "150");
    RunUntil(3.0f);
    EXPECT_EQ(Shown(money), "150") << "the old count-up must not carry on to 200";
}

TEST_F(MoneyTextTest, PlainChangeCloseToAnOlderTargetStillStopsTheCount) {
    auto& money = AddText("Balance");
    BalanceManager::AddToBalance(200, 5, Engine::Vector2{0.5f, 0.5f});
    RunUntil(0.5f);  // still showing 0
    BalanceManager::SetCurrentBalance(0.05);
    // Adding 0 serves to send the plain notification. The new value 0.05 is so close to the shown
    // 0 that the small-change rule would skip it, yet the count towards 200 must stop first. The
    // text then rounds 0.05 to "0.1".
    BalanceManager::AddToBalance(0);  // plain change to a value within 0.1 of the one shown
    RunUntil(3.0f);
    EXPECT_EQ(Shown(money), "0.1");
}

TEST_F(MoneyTextTest, SmallPlainChangeChangesNothing) {
    auto& money = AddText("Balance");
    BalanceManager::AddToBalance(10);
    EXPECT_EQ(Shown(money), "10");
    // The balance is now 10.05, but the text ignores a change of under 0.1, so its visual value
    // stays at 10.
    BalanceManager::AddToBalance(0.05);
    EXPECT_EQ(money.VisualValue(), 10.0);
    EXPECT_EQ(Shown(money), "10");
}

TEST_F(MoneyTextTest, EnableShowsTheBalanceAtOnce) {
    auto& money = AddText("Balance");
    money.Owner().SetActive(false);
    // The text is inactive while the balance changes. Enabling it must read the current value by
    // itself, with no frame stepped and no count-up.
    BalanceManager::SetCurrentBalance(1500);
    money.Owner().SetActive(true);
    EXPECT_EQ(Shown(money), "1.5K");
}

TEST_F(MoneyTextTest, PunchActsOnTheLastEnabledText) {
    auto& first = AddText("First");
    auto& second = AddText("Second");
    // Both texts count to the new balance, but the punch goes to a single target, the one enabled
    // last.
    BalanceManager::AddToBalance(100, 3, Engine::Vector2{0.5f, 0.5f});
    RunUntil(0.7f);
    EXPECT_FLOAT_EQ(ScaleOf(first), 1.0f);
    EXPECT_NEAR(ScaleOf(second), 1.2f, 1e-4f);
    RunUntil(2.3f);
    EXPECT_EQ(Shown(first), "100");
    EXPECT_EQ(Shown(second), "100");
}

TEST_F(MoneyTextTest, WithoutAnActiveTextTheCountRunsAndThePunchIsSkipped) {
    auto& money = AddText("Hidden");
    money.Owner().SetActive(false);
    // Disabling takes the text off the list of active ones, so there is nothing to punch. Its
    // count still has to reach 100 while it is inactive.
    ASSERT_EQ(BalanceManager::ActiveBalanceText(), nullptr);
    BalanceManager::AddToBalance(100, 3, Engine::Vector2{0.5f, 0.5f});
    RunUntil(2.3f);
    EXPECT_EQ(money.VisualValue(), 100.0);
    EXPECT_FLOAT_EQ(ScaleOf(money), 1.0f);
}

TEST_F(MoneyTextTest, DestroyedTextStopsItsTweensAndLeavesThePunchedOneAtNormalSize) {
    auto& money = AddText("Counter");
    // Another balance display (not a money text) enabled last: the counter punches it.
    auto& badge = UiObject("Badge");
    // Appending this transform by hand makes it the last enabled display, so the counter's tweens
    // act on an object it does not own.
    BalanceManager::ActiveBalanceTexts().emplace_back(&badge.GetTransform());
    BalanceManager::AddToBalance(100, 3, Engine::Vector2{0.5f, 0.5f});
    RunUntil(0.7f);
    ASSERT_NEAR(badge.GetTransform().LocalScale().x, 1.2f, 1e-4f);
    // At 0.7 s the badge is swollen and the settling has not begun. Destroying the counter here
    // must stop the tween and restore the scale, or the badge would stay at 1.2 for good.
    world->World().DestroyNow(money.Owner());
    EXPECT_FALSE(Engine::Tweens::IsTweening(badge.GetTransform()));
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1.0f);
    RunUntil(3.0f);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
