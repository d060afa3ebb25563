// Money rewards and pay-once rewards.
#include "framework/economy/Rewards.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "EconomyFixture.h"
#include "platform/math/Random.h"

namespace {

using Brindle::Scripts::Manager::BalanceManager;
using Brindle::Scripts::RewardSystem::MoneyReward;
using Brindle::Scripts::RewardSystem::RewardItemNonConsumable;
using EconomyTesting::BalanceListener;

// Pays rewards into the process-wide balance and measures what changes. Money rewards are checked
// through PaidBy, which compares the balance before and after one Pay, so amounts may pile up
// between rounds. The pay-once reward is checked with a probe that counts its grants and with its
// saved flag, before and after a restart on the same save file.
class Rewards : public EconomyTesting::EconomyTest {
protected:
    // The amount one Pay() adds.
    static double PaidBy(MoneyReward& reward) {
        const double before = BalanceManager::CurrentBalance();
        reward.Pay();
        return BalanceManager::CurrentBalance() - before;
    }
};

TEST_F(Rewards, RandomAmountCoversBothEnds) {
    // The fixed seed makes the draws repeatable. From 10 to 20 with both ends included there are
    // 11 values, and 400 draws are plenty to see each of them.
    Engine::Random::InitState(7);
    MoneyReward reward;
    reward.RandomAmount = true;
    reward.MinAmount = 10;
    reward.MaxAmount = 20;
    reward.Amount = 3;
    std::set<double> seen;
    for (int i = 0; i < 400; ++i) seen.insert(PaidBy(reward));
    EXPECT_EQ(seen.size(), 11u);
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 20);
    EXPECT_EQ(reward.GetAmount(), 3) << "the fixed amount, also for a random reward";
}

TEST_F(Rewards, FixedAndDegenerateAmounts) {
    struct Case {
        bool Random;
        int Min, Max, Amount;
        double Paid;
    };
    // The fixed row ignores its range. A minimum above the maximum pays the minimum, and a
    // negative amount lowers the balance. The balance runs on from row to row, 7, 22, 52, 47,
    // which is why the difference is compared.
    const Case cases[] = {
        {false, 10, 20, 7, 7},
        {true, 15, 15, 0, 15},
        {true, 30, 5, 0, 30},  // an empty range pays the minimum
        {true, -5, -5, 0, -5},
    };
    for (const auto& c : cases) {
        MoneyReward reward;
        reward.RandomAmount = c.Random;
        reward.MinAmount = c.Min;
        reward.MaxAmount = c.Max;
        reward.Amount = c.Amount;
        EXPECT_EQ(PaidBy(reward), c.Paid) << c.Min << ".." << c.Max;
    }
}

TEST_F(Rewards, WidestRangeDoesNotOverflow) {
    Engine::Random::InitState(11);
    MoneyReward reward;
    reward.RandomAmount = true;
    // The width of this range is 4294967295, which does not fit in an int, so the draw needs a
    // wider type. The sums stay far below 2^53, so the doubles are exact.
    reward.MinAmount = INT_MIN;
    reward.MaxAmount = INT_MAX;
    bool positive = false, negative = false;
    for (int i = 0; i < 64; ++i) {
        const double paid = PaidBy(reward);
        ASSERT_GE(paid, static_cast<double>(INT_MIN));
        ASSERT_LE(paid, static_cast<double>(INT_MAX));
        (paid >= 0 ? positive : negative) = true;
    }
    EXPECT_TRUE(positive && negative);
    // The maximum is still INT_MAX here. An exclusive upper bound computed as maximum + 1 in int
    // would overflow, so both remaining values must still come out.
    reward.MinAmount = INT_MAX - 1;
    for (int i = 0; i < 16; ++i) {
        const double paid = PaidBy(reward);
        EXPECT_TRUE(paid == INT_MAX - 1.0 || paid == static_cast<double>(INT_MAX)) << paid;
    }
}

TEST_F(Rewards, ZeroRewardStillNotifies) {
    MoneyReward reward;
    // Must exist before Pay, as it counts from the moment it connects. A payment of 0 still has to
    // send one plain notification.
    BalanceListener listener;
    reward.Pay();
    EXPECT_EQ(BalanceManager::CurrentBalance(), 0);
    EXPECT_EQ(listener.Plain, 1);
    EXPECT_EQ(listener.Animated, 0);
}

// Counts how often the reward is really granted, apart from how often Pay is called. Its key leads
// to the record "NoAds_isPaid".
class ProbeUnlock : public RewardItemNonConsumable {
public:
    std::string SaveKey() const override { return "NoAds"; }
    int Paid = 0;

protected:
    void PayItem() override { ++Paid; }
};

TEST_F(Rewards, PayOnceRewardPaysOnceAlsoAfterARestart) {
    {
        // The inner scope ends this object before the restart, so the second one can learn of the
        // payment from the save file alone.
        ProbeUnlock unlock;
        unlock.Load();
        EXPECT_FALSE(unlock.IsPaidBefore) << "never saved";
        unlock.Pay();
        unlock.Pay();
        EXPECT_EQ(unlock.Paid, 1);
        EXPECT_TRUE(saves->LoadBool("NoAds_isPaid", false));
    }
    // Without this frame the flag would exist just in the old store's memory, and the store that
    // Restart opens on the same file might not find it.
    world->Step();  // written to the file
    Restart();
    ProbeUnlock again;  // nothing calls Load(): the first Pay reads the flag
    again.Pay();
    EXPECT_EQ(again.Paid, 0);
    EXPECT_TRUE(again.IsPaidBefore);
}

}  // namespace
