// Coin bursts: how many coins, when, from where, and each coin's flight.
#include "framework/effects/coins/CoinSpawner.h"

#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "framework/economy/MoneyText.h"
#include "framework/effects/coins/CoinIconToTarget.h"
#include "platform/render/Camera.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::MoneyText;
using Brindle::Scripts::Utilities::CoinIconToTarget;
using Brindle::Scripts::Utilities::CoinSpawner;

class Coins : public EconomyTesting::EconomyTest {
protected:
    // Builds a spawner with its own pool of inactive coins and activates it last, so that
    // CoinPoolParent is set before the spawner starts. coinObjects collects the coins of each
    // call, so Busy and Activated cover all pools made in a test.
    CoinSpawner& MakeSpawner(int coins) {
        auto& o = UiObject("CoinSpawner");
        o.SetActive(false);
        auto* rect = o.GetComponent<Engine::RectTransform>();
        // Anchors stretched from corner to corner with no extra size make the area as large as its
        // parent, so viewport fractions can be converted with the area's width and height.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        auto& pool = o.CreateChild("Coins");
        pool.AddComponent<Engine::RectTransform>().SetAnchors({0, 0}, {1, 1});
        for (int i = 0; i < coins; ++i) {
            auto& coin = pool.CreateChild("Coin" + std::to_string(i));
            auto& r = coin.AddComponent<Engine::RectTransform>();
            // Anchoring each coin to the lower left corner makes its anchored position count from
            // there. The position tests rely on this when they compare it with fraction times
            // size.
            r.SetAnchors({0, 0}, {0, 0});
            coin.AddComponent<CoinIconToTarget>();
            // An inactive coin is a free one; the spawner takes its coins from these.
            coin.SetActive(false);
            coinObjects.emplace_back(&coin);
        }
        auto& spawner = o.AddComponent<CoinSpawner>();
        spawner.CoinPoolParent = &pool.GetTransform();
        o.SetActive(true);
        return spawner;
    }
    // Coins active at this moment. Unlike Activated, the number falls again as coins return to the
    // pool.
    int Busy() const {
        int n = 0;
        for (const auto& c : coinObjects) n += c->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Coins activated at least once since the last call of Run (or of ForgetActivations).
    int Activated() {
        // Picks up coins activated since the last frame before counting, such as the first of a
        // burst, which appears without any step.
        Note();
        int n = 0;
        for (bool b : _everActive) n += b ? 1 : 0;
        return n;
    }
    void ForgetActivations() { _everActive.assign(coinObjects.size(), false); }
    // Frames of 1/100 s; returns the number of coins activated so far after each.
    std::vector<int> Run(float seconds) {
        std::vector<int> activated;
        // Adding a half rounds to the nearest frame, so a product that falls just below a whole
        // number does not lose one: 0.96 s gives 96 frames.
        for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) {
            // Looks before the frame as well as after it, so a coin that is freed during the step
            // has still been recorded as activated.
            Note();
            world->Step(1, 0.01f);
            activated.push_back(Activated());
        }
        return activated;
    }
    std::vector<Engine::Ref<Engine::SceneObject>> coinObjects;

private:
    void Note() {
        _everActive.resize(coinObjects.size(), false);
        for (size_t i = 0; i < coinObjects.size(); ++i) {
            if (coinObjects[i]->ActiveSelf()) _everActive[i] = true;
        }
    }
    std::vector<bool> _everActive;
};

TEST_F(Coins, BurstActivatesOneCoinEvery50ms) {
    auto& spawner = MakeSpawner(30);
    // A frame of zero length gives the new objects a frame without moving the clock, so the times
    // below count from the burst.
    world->Step(1, 0.0f);
    spawner.SpawnCoins(20, Engine::Vector2{0.5f, 0.5f});
    EXPECT_EQ(Busy(), 1) << "the first coin at once";
    const auto activated = Run(0.96f);
    // Entry i is taken after (i + 1) hundredths of a second: entry 3 at 0.04 s is still before the
    // second coin, entry 5 at 0.06 s is after it. Entry 48 at 0.49 s has the coins from 0 to 0.45
    // s, which makes ten.
    EXPECT_EQ(activated[3], 1);
    EXPECT_EQ(activated[5], 2) << "the second after 0.05 s";
    EXPECT_EQ(activated[48], 10);
    // The twentieth coin is due at 19 x 0.05 = 0.95 s, just inside the 0.96 s that were run.
    EXPECT_EQ(activated.back(), 20) << "20 coins over about a second";
    EXPECT_EQ(Run(0.5f).back(), 20) << "and no more";
}

TEST_F(Coins, BurstIsLimitedByFreeCoins) {
    auto& spawner = MakeSpawner(10);
    world->Step(1, 0.0f);
    spawner.SpawnCoins(25, Engine::Vector2{0.5f, 0.5f});
    EXPECT_EQ(Run(1.0f).back(), 10);

    Run(1.0f);  // every coin back in the pool
    ASSERT_EQ(Busy(), 0);
    // Forgets the first burst, so that Activated below counts the coins of the next two bursts
    // alone.
    ForgetActivations();
    spawner.SpawnCoins(5, Engine::Vector2{0.5f, 0.5f});
    Run(0.3f);
    ASSERT_EQ(Busy(), 5);
    // Eight are asked for and five are free, the last of them due 0.2 s from now. The earlier five
    // are still busy at 0.58 s, because without a balance text a coin lasts 0.7 s, so all ten are
    // active together.
    spawner.SpawnCoins(8, Engine::Vector2{0.5f, 0.5f});  // only the 5 free ones
    Run(0.28f);
    EXPECT_EQ(Busy(), 10);
    EXPECT_EQ(Activated(), 10);
}

TEST_F(Coins, NothingForZeroOrFewerCoins) {
    auto& spawner = MakeSpawner(10);
    world->Step(1, 0.0f);
    spawner.SpawnCoins(0, Engine::Vector2{0.5f, 0.5f});
    // The negative count goes through the overload that takes a transform, so both entry points
    // have to turn such counts away.
    spawner.SpawnCoins(-3, spawner.GetTransform());
    Run(0.5f);
    EXPECT_EQ(Busy(), 0);
}

TEST_F(Coins, CoinsStartAroundTheViewportPoint) {
    world->World().GetInput().SetScreenSize({1080, 1920});
    auto& spawner = MakeSpawner(5);
    world->Step(1, 0.0f);
    spawner.SpawnCoins(5, Engine::Vector2{0.25f, 0.75f});
    Run(0.3f);
    // With this screen size the point is x = 270, y = 1440. Coins scatter around it by up to 100
    // units on each axis, which is why the checks are ranges and not exact positions.
    const Engine::Vector2 centre{0.25f * 1080.0f, 0.75f * 1920.0f};
    for (const auto& c : coinObjects) {
        const Engine::Vector2 p = c->GetComponent<Engine::RectTransform>()->AnchoredPosition();
        EXPECT_LE(std::abs(p.x - centre.x), 100.0f);
        EXPECT_LE(std::abs(p.y - centre.y), 100.0f);
    }
}

TEST_F(Coins, CoinFliesToTheBalanceTextThenFreesItself) {
    auto& textObject = UiObject("Balance");
    textObject.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({300, 400});
    textObject.AddComponent<MoneyText>();
    auto& spawner = MakeSpawner(1);
    world->Step(1, 0.0f);
    spawner.SpawnCoins(1, Engine::Vector2{0.1f, 0.1f});
    auto& coin = *coinObjects.front();
    EXPECT_FLOAT_EQ(coin.GetTransform().LocalScale().x, 0.0f);
    // The pop takes 0.1 s, so at 0.15 s the coin has grown from 0 to full size and is waiting to
    // fly.
    Run(0.15f);
    EXPECT_NEAR(coin.GetTransform().LocalScale().x, 1.0f, 1e-3f) << "popped in";
    // Together with the 0.15 s before, this makes 1.3 s, the moment the flight ends. The coin must
    // be on the text and still active, because it needs another 0.1 s before it is free.
    Run(1.15f);  // 0.1 pop + 0.2 wait + 1 s flight
    const Engine::Vector3 target = textObject.GetTransform().Position();
    EXPECT_NEAR(coin.GetTransform().Position().x, target.x, 0.5f);
    EXPECT_NEAR(coin.GetTransform().Position().y, target.y, 0.5f);
    EXPECT_TRUE(coin.ActiveSelf());
    Run(0.15f);
    EXPECT_FALSE(coin.ActiveSelf()) << "free again after about 1.4 s";
}

TEST_F(Coins, WithoutABalanceTextACoinShrinksInPlace) {
    auto& spawner = MakeSpawner(1);
    world->Step(1, 0.0f);
    spawner.SpawnCoins(1, Engine::Vector2{0.5f, 0.5f});
    auto& coin = *coinObjects.front();
    const Engine::Vector3 start = coin.GetTransform().Position();
    // At 0.65 s the pop and the wait are over and the shrinking, from 0.6 to 0.7 s, is under way.
    // The coin counts as busy until it has finished, which the next 0.1 s covers.
    Run(0.65f);
    EXPECT_TRUE(coin.ActiveSelf());
    Run(0.1f);
    EXPECT_FALSE(coin.ActiveSelf()) << "pop 0.1 + wait 0.5 + shrink 0.1";
    EXPECT_EQ(coin.GetTransform().Position(), start);
}

TEST_F(Coins, StoppedTimeHoldsTheBurstAfterItsFirstCoin) {
    auto& spawner = MakeSpawner(10);
    world->Step(1, 0.0f);
    // The first coin does not depend on the clock and appears even at time scale zero. The others
    // are held back and not lost: once time runs again, the remaining four need 4 x 0.05 = 0.2 s.
    world->World().GetTime().SetTimeScale(0);
    spawner.SpawnCoins(5, Engine::Vector2{0.5f, 0.5f});
    Run(0.5f);
    EXPECT_EQ(Busy(), 1);
    world->World().GetTime().SetTimeScale(1);
    Run(0.3f);
    EXPECT_EQ(Busy(), 5);
}

TEST_F(Coins, SpawnerWithoutPoolParentLogsOnceAndSpawnsNothing) {
    Engine::LogCapture log;
    CoinSpawner* made = CoinSpawner::Instance();  // none in the scene: made on demand
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsCreatedOnDemand());
    made->SpawnCoins(5, Engine::Vector2{0.5f, 0.5f});
    // A second attempt without a pool, this time by way of the balance. The missing pool must not
    // stop the money, and the warning must not be repeated.
    BalanceManager::AddToBalance(10, 5, Engine::Vector2{0.5f, 0.5f});
    EXPECT_EQ(BalanceManager::CurrentBalance(), 10) << "the money still arrives";
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("CoinPoolParent"));
}

TEST_F(Coins, WorldObjectsAreSeenThroughTheMainCameraWhenNothingIsStacked) {
    world->World().GetInput().SetScreenSize({1000, 1000});
    auto& cam = world->Create("Main Camera");
    cam.Tag = "MainCamera";
    cam.AddComponent<Engine::Camera>();
    // The camera stands ten units behind the origin and the target lies on its axis, so the target
    // is projected to the middle of the view, half the width and half the height.
    cam.GetTransform().SetPosition({0, 0, -10});
    auto& target = world->Create("Chest");
    target.GetTransform().SetPosition({0, 0, 0});  // straight ahead: the screen centre
    auto& spawner = MakeSpawner(1);
    world->Step(1, 0.0f);
    spawner.SpawnCoins(1, target.GetTransform());
    const Engine::Rect area = spawner.Owner().GetComponent<Engine::RectTransform>()->GetRect();
    // The first coin of a burst appears at once, so its position can be read without running any
    // time.
    const Engine::Vector2 p = coinObjects.front()->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    EXPECT_LE(std::abs(p.x - area.Width * 0.5f), 100.0f);
    EXPECT_LE(std::abs(p.y - area.Height * 0.5f), 100.0f);
}

TEST_F(Coins, DuplicateSpawnersLeaveOne) {
    auto& a = MakeSpawner(2);
    auto& b = MakeSpawner(2);
    // The log is opened after both spawners exist, so the message it must contain comes from the
    // Instance call below and not from setting them up.
    Engine::LogCapture log;
    EXPECT_EQ(CoinSpawner::Instance(), &a);
    EXPECT_TRUE(log.Contains("There is more than one CoinSpawner in the scene."));
    // The surplus spawner is gone once a frame has passed; b must not be used after this step.
    world->Step(1, 0.0f);
    EXPECT_EQ(world->World().FindAll<CoinSpawner>().size(), 1u);
    (void)b;
}

}  // namespace
