// The shipped game scene's money display: balance counter, upgrade button and coin burst, loaded
// from the content files and played headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/economy/BalanceManager.h"
#include "framework/economy/MoneyText.h"
#include "framework/economy/UpgradeableButton.h"
#include "framework/effects/coins/CoinIconToTarget.h"
#include "framework/effects/coins/CoinSpawner.h"
#include "gameplay/AllTypes.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::MoneyText;
using Brindle::Scripts::Utilities::CoinIconToTarget;
using Brindle::Scripts::Utilities::CoinSpawner;
using Brindle_Upgradables::Scripts::UpgradeableButton;

// Loads a scene from the content files into a plain world and follows one gift of money through
// it: the press pays 100 at once, ten coins fly, the counter catches up, and an upgrade then
// spends 10. The gift button is looked up by its object's name, with null for no match. The
// balance is process-wide, so the test clears it before and after, and a second store on the same
// file shows what was really written.
Engine::Button* ButtonNamed(Engine::World& world, const std::string& name) {
    for (auto* b : world.FindAll<Engine::Button>()) {
        if (b->Owner().Name == name) return b;
    }
    return nullptr;
}

TEST(HudContent, GiftCoinsCountUpAndBuyAnUpgrade) {
    BalanceManager::ResetProcessState();
    Testing::TempFolder folder;
    // Declared outside the world's block, since the world keeps a pointer to it and must go first.
    Engine::SaveStore saves(folder.Path() / "save.json");
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    {
        Engine::World world;
        world.SetSaves(&saves);
        std::vector<Engine::ContentProblem> problems;
        Engine::LogCapture log;
        auto loader = Engine::InstallProject(world, types, std::string(ARCADE_SOURCE_DIR) + "/assets", problems);
        ASSERT_TRUE(loader);
        ASSERT_TRUE(world.LoadSceneNow(2));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().Message);
        world.Step(1.0f / 60.0f);

        ASSERT_TRUE(BalanceManager::IsLoaded());
        auto* money = world.FindFirst<MoneyText>();
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->Text->GetText(), "0");
        auto* upgrade = world.FindFirst<UpgradeableButton>();
        ASSERT_NE(upgrade, nullptr);
        ASSERT_NE(upgrade->ButtonController.Get(), nullptr);
        EXPECT_FALSE(upgrade->ButtonController->GetInteractable()) << "nothing to pay with yet";
        auto* spawner = CoinSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        // The spawner has to be the one placed in the scene, not one made when first asked for.
        EXPECT_FALSE(spawner->IsCreatedOnDemand());
        // The gift sends up ten coins, so the pool must hold at least that many.
        EXPECT_GE(spawner->PoolSize(), 10u);

        Engine::Button* gift = ButtonNamed(world, "GiftButton");
        ASSERT_NE(gift, nullptr);
        gift->Press();
        EXPECT_EQ(BalanceManager::CurrentBalance(), 100);
        // Half a second of game time: the coins are up, but none has reached the counter.
        for (int f = 0; f < 30; ++f) world.Step(1.0f / 60.0f);
        int flying = 0;
        for (auto* coin : world.FindAll<CoinIconToTarget>()) flying += coin->Owner().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(flying, 10);
        EXPECT_EQ(money->Text->GetText(), "0") << "the counter waits for the coins";
        // Another two and a half seconds, enough for the landings and the count up to 100.
        for (int f = 0; f < 150; ++f) world.Step(1.0f / 60.0f);
        EXPECT_EQ(money->Text->GetText(), "100");
        EXPECT_TRUE(upgrade->ButtonController->GetInteractable());

        upgrade->ButtonController->Press();
        EXPECT_EQ(BalanceManager::CurrentBalance(), 90);
        EXPECT_EQ(upgrade->UpgradeData->Level(), 2);
        // Spending shows at once, with no coins to wait for and no step run since the press.
        EXPECT_EQ(money->Text->GetText(), "90");
        world.Step(1.0f / 60.0f);
    }
    // What a restart reads back.
    Engine::SaveStore reread(folder.Path() / "save.json");
    // The default of -1 tells a key that was never written from a real value.
    EXPECT_EQ(reread.LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 90);
    EXPECT_EQ(reread.LoadInt("UpgradeSpeed_Level", -1), 2);
    BalanceManager::ResetProcessState();
}

}  // namespace
