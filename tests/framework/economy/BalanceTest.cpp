// The process-wide balance, its notification and its persistence.
#include "framework/economy/BalanceManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "framework/economy/MoneyText.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::UI::MoneyText;
using EconomyTesting::BalanceListener;

class Balance : public EconomyTesting::EconomyTest {
protected:
    // The begin money has to be set before the manager starts up, so the component is added to an
    // inactive object. Activating the object starts the manager, and callers can read the
    // resulting balance without stepping the world.
    BalanceManager& AddManager(double beginMoney = 0) {
        auto& o = world->World().CreateObject("Managers");
        o.SetActive(false);
        auto& m = o.AddComponent<BalanceManager>();
        m.SetBeginMoney(beginMoney);
        o.SetActive(true);
        return m;
    }
};

TEST_F(Balance, CanBuyCountsEqualityAsAffordable) {
    // The boundary is checked from both sides: exactly 50 and a cent less can be paid, a cent more
    // cannot.
    BalanceManager::SetCurrentBalance(50);
    EXPECT_TRUE(BalanceManager::CanBuy(50));
    EXPECT_TRUE(BalanceManager::CanBuy(49.99));
    EXPECT_FALSE(BalanceManager::CanBuy(50.01));
}

TEST_F(Balance, StoredAmountsLoadBackExactly) {
    // 5000000000 does not fit into 32 bits, and 0.1 would change if it passed through a float. The
    // exact comparison below therefore needs full double precision both ways.
    for (double stored : {12.5, 5000000000.0, 0.1}) {
        // The stored balance is read once per process, so without a restart the second amount
        // would never be loaded and the first would stay in memory.
        Restart();
        saves->SaveDouble(BalanceManager::BALANCE_SAVE_KEY, stored);
        AddManager();
        EXPECT_EQ(BalanceManager::CurrentBalance(), stored);
    }
}

TEST_F(Balance, NewPlayerStartsWithBeginMoneyAndOnePlainNotification) {
    // The listener has to exist before the manager, because the opening notification is sent while
    // AddManager runs.
    BalanceListener listener;
    AddManager(100);
    EXPECT_EQ(BalanceManager::CurrentBalance(), 100);
    EXPECT_EQ(listener.Plain, 1);
    EXPECT_EQ(listener.Animated, 0);
}

TEST_F(Balance, DirectWritesSendNoNotification) {
    BalanceListener listener;
    BalanceManager::SetCurrentBalance(30);
    EXPECT_EQ(listener.Plain + listener.Animated, 0);
    // Unlike the direct write, this call notifies. The listener reads 35 = 30 + 5, so the new
    // balance is in place before the notification goes out.
    BalanceManager::AddToBalance(5);
    EXPECT_EQ(listener.Plain, 1);
    EXPECT_EQ(listener.SeenBalance, 35);
}

TEST_F(Balance, EveryChangeIsSavedOnceTheStoredBalanceWasRead) {
    saves->SaveDouble(BalanceManager::BALANCE_SAVE_KEY, 500);
    AddManager();
    BalanceManager::AddToBalance(25);
    world->Step();  // the store writes its file at the end of the frame
    // A second store opened on the same file sees what has reached the disk and not what the first
    // store holds in memory. The default of -1 would reveal a missing entry.
    Engine::SaveStore reread(folder.Path() / "save.json");
    EXPECT_EQ(reread.LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 525) << "a killed process keeps the earning";
}

TEST_F(Balance, NothingIsSavedBeforeTheStoredBalanceWasRead) {
    saves->SaveDouble(BalanceManager::BALANCE_SAVE_KEY, 500);
    BalanceManager::AddToBalance(20);  // a scene without a manager, first in the process
    // Writing 20 at this point would destroy the 500 that nobody has read yet. The earning waits
    // in memory until a manager loads the stored amount, then 500 + 20 = 520.
    EXPECT_EQ(saves->LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 500);
    AddManager();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 520) << "the earning is kept on top of the stored balance";
}

TEST_F(Balance, LaterScenesKeepTheBalanceInMemory) {
    // Scene A saves 500; scene B (no manager) earns 300; scene C's manager must not reload 500.
    saves->SaveDouble(BalanceManager::BALANCE_SAVE_KEY, 500);
    auto& a = AddManager();
    // Ends scene A by removing its manager; the balance it loaded has to outlive it, so that 500 +
    // 300 = 800 is what scene C finds.
    world->World().DestroyNow(a.Owner());
    BalanceManager::AddToBalance(300);
    BalanceListener listener;
    AddManager();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 800);
    EXPECT_EQ(listener.Plain, 1) << "listeners still hear the balance the scene starts with";
    EXPECT_EQ(saves->LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 800);
}

TEST_F(Balance, ChangeMadeWithoutAStoreIsWrittenWhenTheManagerGoes) {
    auto& m = AddManager();
    // With the store detached, the change has nowhere to be saved and exists in memory alone.
    world->World().SetSaves(nullptr);
    BalanceManager::AddToBalance(70);
    world->World().SetSaves(saves.get());
    // The result is 0 and not the default -1, so an entry was already written when the manager
    // started; the 70 is still missing from it.
    EXPECT_EQ(saves->LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 0);
    // Switching the manager off is enough to write the pending balance; it does not have to be
    // destroyed.
    m.Owner().SetActive(false);
    EXPECT_EQ(saves->LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 70);
}

TEST_F(Balance, SavedWhenTheGameQuits) {
    AddManager();
    BalanceManager::SetCurrentBalance(70);
    // Wipes whatever was stored up to here, so the 70 found afterwards can only have been written
    // by quitting.
    saves->DeleteAll();
    world->World().GetApplication().Quit();
    EXPECT_EQ(saves->LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 70);
}

TEST_F(Balance, NonFiniteAmountsAreRefused) {
    AddManager();
    BalanceManager::AddToBalance(40);
    BalanceListener listener;
    Engine::LogCapture log;
    // Each way of changing the balance gets one bad amount: the plain add, the coin overload and
    // the direct write. Each must log one error and leave balance, listeners and store untouched,
    // since a stored NaN or infinity would spoil all later sums.
    BalanceManager::AddToBalance(std::numeric_limits<double>::quiet_NaN());
    BalanceManager::AddToBalance(std::numeric_limits<double>::infinity(), 3, Engine::Vector2{0.5f, 0.5f});
    BalanceManager::SetCurrentBalance(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(BalanceManager::CurrentBalance(), 40);
    EXPECT_EQ(listener.Plain + listener.Animated, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 3);
    EXPECT_EQ(saves->LoadDouble(BalanceManager::BALANCE_SAVE_KEY, -1), 40);
}

TEST_F(Balance, SpendingBelowZeroIsPossible) {
    BalanceManager::AddToBalance(-10);
    EXPECT_EQ(BalanceManager::CurrentBalance(), -10);
}

TEST_F(Balance, ActiveBalanceTextIsTheLastEnabled) {
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), nullptr);
    auto& first = UiObject("First");
    first.AddComponent<MoneyText>();
    auto& second = UiObject("Second");
    second.AddComponent<MoneyText>();
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), &second.GetTransform());
    // Disabling the newest text has to bring back the one enabled before it, so earlier texts must
    // be remembered and not just replaced. Enabling it again puts it last once more, and
    // destroying it falls back in the same way.
    second.SetActive(false);
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), &first.GetTransform());
    second.SetActive(true);
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), &second.GetTransform());
    world->World().DestroyNow(second);
    EXPECT_EQ(BalanceManager::ActiveBalanceText(), &first.GetTransform());
}

TEST_F(Balance, CoinOverloadNotifiesAnimatedAfterUpdating) {
    BalanceListener listener;
    BalanceManager::AddToBalance(15, 5, Engine::Vector2{0.5f, 0.5f});  // no spawner in the scene: made on demand
    EXPECT_EQ(listener.Animated, 1);
    // The listener already reads 15 inside the animated notification: the money is added at once
    // and does not wait for the coins to land.
    EXPECT_EQ(listener.SeenBalance, 15);
}

}  // namespace
