// Upgrades that change the game: the speed upgrade scales the motor's push, the capacity upgrade
// is the carry limit, the harvest upgrade shortens the attack delay; PlayerUpgrades wires them
// from the managers and loads their stored levels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../stations/StationFixture.h"
#include "framework/economy/UpgradableSo.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/player/PlayerUpgrades.h"
#include "gameplay/stations/PlayerAttack.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Rigidbody.h"

using Brindle_Upgradables::Scripts::IncrementalValue;
using Brindle_Upgradables::Scripts::UpgradableSo;

namespace {

class UpgradeHooks : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    Engine::SaveStore saves{folder.Path() / "save.json"};
    StationTesting::StationWorld w;

    UpgradeHooks() { w.World.World().SetSaves(&saves); }

    // Linear value curve: `base` at level 1, `step` more per level.
    UpgradableSo& Upgrade(const std::string& key, double base, double step) {
        auto* u = w.World.World().Assets().Create<UpgradableSo>(key);
        u->UniqueSaveKey = key;
        u->ValueDetails.UseType = IncrementalValue::IncrementType::Linear;
        u->ValueDetails.BaseValueLinear = base;
        u->ValueDetails.IncrementLinear = step;
        return *u;
    }
};

TEST_F(UpgradeHooks, EachTunableFollowsItsUpgradesCurrentValue) {
    auto& motor = w.PlayerObject->AddComponent<PlayerMotor>();
    motor.SetMoveSpeed(100.0f);
    auto& attack = w.PlayerObject->AddComponent<PlayerAttack>();
    attack.AttackDelay = 0.6f;
    EXPECT_FLOAT_EQ(motor.EffectiveMoveSpeed(), 100.0f) << "no upgrade: the authored value";
    EXPECT_EQ(w.Player->CarryLimit(), 20) << "no upgrade: the variable";
    EXPECT_FLOAT_EQ(attack.EffectiveDelay(), 0.6f);

    UpgradableSo& speed = Upgrade("Speed", 1.0, 0.25);
    UpgradableSo& carry = Upgrade("Carry", 20.0, 4.0);
    UpgradableSo& harvest = Upgrade("Harvest", 1.0, 0.5);
    motor.SpeedUpgrade = &speed;
    w.Player->CarryUpgrade = &carry;
    attack.HarvestUpgrade = &harvest;
    struct Case {
        int Level;
        float Speed;
        int Limit;
        float Delay;
    };
    for (const Case& c : {Case{1, 100.0f, 20, 0.6f}, Case{3, 150.0f, 28, 0.3f}, Case{5, 200.0f, 36, 0.2f}}) {
        for (UpgradableSo* u : {&speed, &carry, &harvest}) u->SetLevel(c.Level);
        EXPECT_FLOAT_EQ(motor.EffectiveMoveSpeed(), c.Speed) << "level " << c.Level;
        EXPECT_EQ(w.Player->CarryLimit(), c.Limit) << "level " << c.Level;
        EXPECT_FLOAT_EQ(attack.EffectiveDelay(), c.Delay) << "level " << c.Level;
    }
    // A curve that gives nothing usable never stops the player or divides by zero.
    for (double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        for (UpgradableSo* u : {&speed, &carry, &harvest}) {
            u->ValueDetails.BaseValueLinear = bad;
            u->ValueDetails.IncrementLinear = 0.0;
        }
        EXPECT_FLOAT_EQ(motor.EffectiveMoveSpeed(), 100.0f) << bad;
        EXPECT_EQ(w.Player->CarryLimit(), 20) << bad;
        EXPECT_FLOAT_EQ(attack.EffectiveDelay(), 0.6f) << bad;
    }
}

TEST_F(UpgradeHooks, TheMotorPushesHarderAndThePileHoldsMoreAfterAnUpgrade) {
    Engine::SceneObject& runner = w.World.Create("Runner");
    auto& body = runner.AddComponent<Engine::Rigidbody>();
    auto& motor = runner.AddComponent<PlayerMotor>();
    motor.SetMoveSpeed(100.0f);
    UpgradableSo& speed = Upgrade("Speed", 1.0, 1.0);
    motor.SpeedUpgrade = &speed;
    w.Steps(1);
    motor.MoveForward(0.0f, 1.0f);
    const float before = body.Velocity().Magnitude();
    ASSERT_GT(before, 0.0f);
    speed.Upgrade();  // level 2: twice the value
    motor.MoveForward(0.0f, 1.0f);
    EXPECT_NEAR(body.Velocity().Magnitude(), 2.0f * before, 1e-4f);

    // The carry limit: a kind is collected while its count is below the limit minus 2.
    UpgradableSo& carry = Upgrade("Carry", 5.0, 3.0);
    w.Player->CarryUpgrade = &carry;
    int taken = 0;
    for (int i = 0; i < 10; ++i) taken += w.Player->Collect(ResourceType::Type2, {2, 0, 0}, 1) ? 1 : 0;
    EXPECT_EQ(taken, 3);
    carry.Upgrade();  // limit 8
    for (int i = 0; i < 10; ++i) taken += w.Player->Collect(ResourceType::Type2, {2, 0, 0}, 1) ? 1 : 0;
    EXPECT_EQ(taken, 6);
}

TEST_F(UpgradeHooks, PlayerUpgradesWiresTheStoredLevelsAndKeepsAnUpgradeSetOnTheCharacter) {
    saves.SaveInt("Speed_Level", 3);
    saves.SaveInt("Carry_Level", 2);
    UpgradableSo& speed = Upgrade("Speed", 1.0, 0.5);
    UpgradableSo& carry = Upgrade("Carry", 20.0, 5.0);
    UpgradableSo& own = Upgrade("Own", 3.0, 0.0);
    auto& motor = w.PlayerObject->AddComponent<PlayerMotor>();
    motor.SetMoveSpeed(10.0f);
    motor.SpeedUpgrade = &own;  // authored on the character: wins
    UpgradableSo& harvest = Upgrade("Harvest", 2.0, 0.0);
    auto& wiring = w.World.Create("Managers2").AddComponent<PlayerUpgrades>();
    wiring.SpeedUpgrade = &speed;
    wiring.CarryUpgrade = &carry;
    wiring.HarvestUpgrade = &harvest;
    w.Steps(1);
    EXPECT_EQ(motor.SpeedUpgrade.Get(), &own);
    EXPECT_FLOAT_EQ(motor.EffectiveMoveSpeed(), 30.0f);
    EXPECT_EQ(w.Player->CarryUpgrade.Get(), &carry);
    EXPECT_EQ(carry.Level(), 2) << "the stored level is read when wired";
    EXPECT_EQ(w.Player->CarryLimit(), 25);

    // A character part that comes later (the attack of a spawned level) is wired when found.
    auto& attack = w.PlayerObject->AddComponent<PlayerAttack>();
    attack.AttackDelay = 1.0f;
    w.Steps(40);
    EXPECT_EQ(attack.HarvestUpgrade.Get(), &harvest);
    EXPECT_FLOAT_EQ(attack.EffectiveDelay(), 0.5f);
}

}  // namespace
