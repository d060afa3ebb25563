// Trees and the attack: one reward per death through the carried stack, a refused reward does
// not kill, the facing test, one hit per tree per search, the attack loop's pace and restart,
// and the hit shake and grow-in always ending at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameplay/levels/ArcadeTestWorld.h"
#include "gameplay/stations/CollectableItem.h"
#include "gameplay/stations/OnRegenerate.h"
#include "gameplay/stations/OnResourceHit.h"
#include "gameplay/stations/PlayerAttack.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/physics/Physics.h"

using namespace Engine;

namespace {

class Trees : public ::testing::Test {
protected:
    Testing::ArcadeTestWorld aw;
    FloatVariable* health = nullptr;

    void SetUp() override {
        health = aw.World().Assets().Create<FloatVariable>("TreeHealth");
        health->SetDefaultValue(3.0f);
        health->OnEnable();
    }

    // A tree at `position` whose trunk (the mesh) carries a solid collider on layer 8.
    TreeHealth& MakeTree(Vector3 position, ResourceType kind = ResourceType::Type1, int colliders = 1) {
        SceneObject& tree = aw.tw.Create("Tree");
        tree.GetTransform().SetPosition(position);
        SceneObject& mesh = tree.CreateChild("Mesh");
        mesh.SetLayer(8);
        mesh.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.3f});
        for (int i = 1; i < colliders; ++i) {
            SceneObject& extra = tree.CreateChild("Branch");
            extra.SetLayer(8);
            extra.GetTransform().SetLocalPosition({0, 0.2f * static_cast<float>(i), 0});
            extra.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.2f});
        }
        auto& t = tree.AddComponent<TreeHealth>();
        t.collectableType = kind;
        t.maxHealth = health;
        t.SetMesh(&mesh);
        return t;
    }
    PlayerAttack& MakeAttack(float delay) {
        auto& a = aw.player->AddComponent<PlayerAttack>();
        a.AttackMask = LayerMask::Of(8);
        a.AttackRange = 2.0f;
        a.AttackDelay = delay;
        a.Damage = 1.0f;
        return a;
    }
};

TEST_F(Trees, ThreeHitsGiveOneRewardAndADeadTreeTakesNoMoreDamage) {
    TreeHealth& tree = MakeTree({0, 0, 5});
    int damage = 0, death = 0;
    tree.OnDamage.AddListener([&] { ++damage; });
    tree.OnDeath.AddListener([&] { ++death; });
    aw.Step();
    EXPECT_FLOAT_EQ(tree.currentHealth, 3.0f);
    for (int i = 0; i < 5; ++i) tree.GetDamage(1.0f);
    EXPECT_EQ(damage, 3);
    EXPECT_EQ(death, 1);
    EXPECT_EQ(aw.Count(ResourceType::Type1), 1);
    // The reward is on the pile, not only in the count.
    EXPECT_EQ(aw.carry->CarriedObjectCount(ResourceType::Type1), 1);
    EXPECT_FALSE(tree.Mesh()->ActiveSelf());
    EXPECT_TRUE(tree.IsDead());

    tree.Respawn();
    EXPECT_TRUE(tree.Mesh()->ActiveSelf());
    EXPECT_FLOAT_EQ(tree.currentHealth, 3.0f);
    tree.GetDamage(10.0f);  // more than full health: one hit kills, health goes below zero
    EXPECT_LT(tree.currentHealth, 0.0f);
    EXPECT_EQ(death, 2);
    EXPECT_EQ(aw.Count(ResourceType::Type1), 2);
}

TEST_F(Trees, ARefusedRewardDoesNotKill) {
    TreeHealth& tree = MakeTree({0, 0, 5}, ResourceType::Type2);
    aw.Step();
    aw.SetCount(ResourceType::Type2, aw.carry->CarryLimit() - 2);  // at the carrying limit
    const int full = aw.Count(ResourceType::Type2);
    int death = 0;
    tree.OnDeath.AddListener([&] { ++death; });
    tree.GetDamage(1.0f);
    tree.GetDamage(1.0f);
    tree.GetDamage(1.0f);  // would kill: the player cannot take the wood
    EXPECT_EQ(death, 0);
    EXPECT_FALSE(tree.IsDead());
    EXPECT_FLOAT_EQ(tree.currentHealth, 1.0f);
    EXPECT_TRUE(tree.Mesh()->ActiveSelf());
    EXPECT_EQ(aw.Count(ResourceType::Type2), full);
}

TEST_F(Trees, ADeathGivesItsAmountUnitByUnitAndARefusedRestStaysWithTheTree) {
    TreeHealth& tree = MakeTree({0, 0, 5}, ResourceType::Type1);
    auto* amount = aw.World().Assets().Create<IntVariable>("TreeAmount");
    amount->SetDefaultValue(3);
    amount->OnEnable();
    tree.resourceAmount = amount;
    auto* limit = aw.World().Assets().Create<IntVariable>("CarryLimit");
    limit->SetDefaultValue(6);  // a kind is taken while its count is below 4
    limit->OnEnable();
    aw.carry->MaxCollectableCount = limit;
    aw.Step();
    aw.SetCount(ResourceType::Type1, 2);  // room for two more
    int death = 0, collected = 0;
    tree.OnDeath.AddListener([&] { ++death; });
    aw.carry->OnCollect.AddListener([&] { ++collected; });
    for (int i = 0; i < 3; ++i) tree.GetDamage(1.0f);
    EXPECT_EQ(aw.Count(ResourceType::Type1), 4);
    EXPECT_EQ(collected, 2) << "one Collect per unit";
    EXPECT_EQ(death, 0) << "a unit is still owed";
    EXPECT_FALSE(tree.IsDead());
    EXPECT_FLOAT_EQ(tree.currentHealth, 1.0f);

    limit->SetValue(20);  // room again: the next killing hit gives the rest
    tree.GetDamage(1.0f);
    EXPECT_EQ(aw.Count(ResourceType::Type1), 5);
    EXPECT_EQ(collected, 3);
    EXPECT_EQ(death, 1);
    EXPECT_TRUE(tree.IsDead());

    tree.Respawn();  // a new life owes the whole amount again
    for (int i = 0; i < 3; ++i) tree.GetDamage(1.0f);
    EXPECT_EQ(aw.Count(ResourceType::Type1), 8);
    EXPECT_EQ(aw.carry->CarriedObjectCount(ResourceType::Type1), 8) << "count and pile agree";
    EXPECT_EQ(death, 2);
}

TEST_F(Trees, RegenerationSignalsOnceAfterItsDelay) {
    TreeHealth& tree = MakeTree({0, 0, 5});
    auto* wait = aw.World().Assets().Create<FloatVariable>("Regrow");
    wait->SetDefaultValue(1.0f);
    wait->OnEnable();
    tree.regenerateTime = wait;
    int signals = 0;
    tree.RegenerateSuccessful.AddListener([&] { ++signals; });
    aw.Step();
    tree.StartRegeneration();
    aw.Step(30);
    tree.StartRegeneration();  // asked again while pending: restarts, still one signal
    aw.Step(50);
    EXPECT_EQ(signals, 0);
    aw.Step(20);
    EXPECT_EQ(signals, 1);
    aw.Step(120);
    EXPECT_EQ(signals, 1);
}

// The player standing where the tree grows back holds the regrowth until the player steps away.
TEST_F(Trees, ATreeDoesNotGrowBackIntoThePlayer) {
    TreeHealth& tree = MakeTree({0, 0, 5});
    auto* wait = aw.World().Assets().Create<FloatVariable>("Regrow");
    wait->SetDefaultValue(1.0f);
    wait->OnEnable();
    tree.regenerateTime = wait;
    int signals = 0;
    tree.RegenerateSuccessful.AddListener([&] { ++signals; });
    aw.Step();
    tree.Dead();  // felled: its trunk is gone, the player can stand where it grew
    aw.MovePlayer({0.3f, 0, 5.2f});
    tree.StartRegeneration();
    aw.Step(180);
    EXPECT_EQ(signals, 0) << "three seconds in the way: still waiting";
    aw.MovePlayer({3, 0, 5});
    aw.Step(40);
    EXPECT_EQ(signals, 1);
}

TEST(PlayerAttackFacing, DependsOnFacingNotOnTheWorldOrigin) {
    struct Case {
        Vector3 from, forward, target;
        bool inFront;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, true},
        {{0, 0, 0}, {0, 0, 1}, {0, 0, -2}, false},
        {{0, 0, 0}, {0, 0, 1}, {2, 0, 0}, false},         // 90 degrees off
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, true},          // 45 degrees
        {{0, 0, 0}, {0, 0, 1}, {2, 0, 1}, false},         // about 63 degrees
        {{0, 0, 0}, {0, 0, 1}, {0, 5, 0}, true},          // straight above: at the character's own spot
        {{100, 0, -50}, {0, 0, 1}, {100, 0, -48}, true},  // far from the origin, same geometry
        {{100, 0, -50}, {0, 0, 1}, {100, 0, -52}, false},
        {{-30, 2, 7}, {1, 0, 0}, {-28, 0, 7}, true},  // height differences do not count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerAttack::IsInFront(c.from, c.forward, c.target), c.inFront)
            << "from (" << c.from.x << "," << c.from.z << ") to (" << c.target.x << "," << c.target.z << ")";
    }
}

TEST_F(Trees, EachTreeInReachIsHitOncePerSearch) {
    TreeHealth& a = MakeTree({0, 0, 1}, ResourceType::Type1, 3);  // three colliders in reach
    TreeHealth& b = MakeTree({0.5f, 0, 1}, ResourceType::Type1);
    TreeHealth& behind = MakeTree({0, 0, -1});
    int hitsA = 0, hitsB = 0, hitsBehind = 0;
    a.OnDamage.AddListener([&] { ++hitsA; });
    b.OnDamage.AddListener([&] { ++hitsB; });
    behind.OnDamage.AddListener([&] { ++hitsBehind; });
    PlayerAttack& attack = MakeAttack(10.0f);
    aw.Step(2);  // start: the first search
    EXPECT_EQ(hitsA, 1);
    EXPECT_EQ(hitsB, 1);
    EXPECT_EQ(hitsBehind, 0);
    EXPECT_EQ(attack.FindTargets(), 2);
    EXPECT_EQ(hitsA, 2);
    attack.FindTargets();  // a and b die
    EXPECT_TRUE(a.IsDead());
    EXPECT_EQ(attack.FindTargets(), 0);  // dead trees are skipped, their colliders still there
    EXPECT_EQ(hitsA, 3);
}

TEST_F(Trees, TheAttackLoopKeepsItsPaceYieldsWithNoDelayAndRestartsOnEnable) {
    TreeHealth& tree = MakeTree({0, 0, 1});
    health->SetValue(1000.0f);
    int hits = 0;
    tree.OnDamage.AddListener([&] { ++hits; });
    PlayerAttack& attack = MakeAttack(0.5f);
    aw.Step(1);
    EXPECT_EQ(hits, 1);
    aw.Step(60);  // one second: two more searches
    EXPECT_EQ(hits, 3);
    attack.SetEnabled(false);
    aw.Step(120);
    EXPECT_EQ(hits, 3);
    attack.SetEnabled(true);  // the loop starts again, with a search at once
    EXPECT_EQ(hits, 4);
    aw.Step(31);
    EXPECT_EQ(hits, 5);

    attack.AttackDelay = 0.0f;  // no delay: once a frame, never a hang
    attack.SetEnabled(false);
    attack.SetEnabled(true);
    const int before = hits;
    aw.Step(10);
    EXPECT_EQ(hits, before + 10);
}

TEST_F(Trees, AHitDuringAShakeEndsAtRestAndRegrowthEndsAtRestScale) {
    SceneObject& tree = aw.tw.Create("Tree");
    tree.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    tree.GetTransform().SetLocalScale({2, 3, 2});
    auto& shake = tree.AddComponent<OnResourceHit>();
    auto& grow = tree.AddComponent<OnRegenerate>();
    const Quaternion rest = tree.GetTransform().Rotation();
    shake.StartFX();
    float closest = 1.0f;
    for (int i = 0; i < 10; ++i) {
        aw.Step();
        closest = std::min(closest, std::abs(Quaternion::Dot(tree.GetTransform().Rotation(), rest)));
    }
    EXPECT_LT(closest, 0.9999f);  // it did shake
    shake.StartFX();              // hit again mid-shake
    aw.Step(10);
    grow.Tween();
    aw.Step(5);
    grow.Tween();  // a second regrowth during the first
    aw.Step(120);
    EXPECT_NEAR(std::abs(Quaternion::Dot(tree.GetTransform().Rotation(), rest)), 1.0f, 1e-5f);
    const Vector3 s = tree.GetTransform().LocalScale();
    EXPECT_NEAR(s.x, 2.0f, 1e-4f);
    EXPECT_NEAR(s.y, 3.0f, 1e-4f);
}

TEST_F(Trees, APickupIsCollectedOnceAndARefusedOneStays) {
    auto makeItem = [&](Vector3 at, ResourceType kind) -> CollectableItem& {
        SceneObject& item = aw.tw.Create("Item");
        item.GetTransform().SetPosition(at);
        item.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.5f, .IsTrigger = true});
        SceneObject& mesh = item.CreateChild("Mesh");
        auto& c = item.AddComponent<CollectableItem>();
        c.Mesh = &mesh;
        c.collectableType = kind;
        return c;
    };
    CollectableItem& plank = makeItem({5, 0, 0}, ResourceType::Type3);
    Ref<SceneObject> plankObject(&plank.Owner());
    // A collider without a carried stack is ignored.
    SceneObject& rock = aw.tw.Create("Rock");
    rock.AddComponent<Rigidbody>(Rigidbody::Def{.UseGravity = false});
    rock.AddComponent<SphereCollider>();
    rock.GetTransform().SetPosition({5, 0, 0});
    aw.Step(3);
    EXPECT_FALSE(plank.IsCollected());
    aw.World().Destroy(rock);

    aw.MovePlayer({5, 0, 0});
    aw.Step(3);
    EXPECT_EQ(aw.Count(ResourceType::Type3), 1);
    aw.Step(10);
    EXPECT_FALSE(plankObject);  // removed 0.1 s later

    aw.SetCount(ResourceType::Type4, aw.carry->CarryLimit() - 2);
    const int full = aw.Count(ResourceType::Type4);
    CollectableItem& gold = makeItem({-5, 0, 0}, ResourceType::Type4);
    Ref<SceneObject> goldObject(&gold.Owner());
    aw.MovePlayer({-5, 0, 0});
    aw.Step(30);
    EXPECT_EQ(aw.Count(ResourceType::Type4), full);
    ASSERT_TRUE(goldObject);
    EXPECT_FALSE(gold.IsCollected());
    EXPECT_TRUE(gold.Mesh->ActiveSelf());
}

}  // namespace
