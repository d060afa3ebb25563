// The sample levels, headless, from the content files: harvest trees until wood is carried,
// convert it into planks at the sawmill, buy the quarry with planks, collect its stones, paint
// the floor; the building shows; a restart in the middle finds the level, the purchase, the
// painted tiles and the carried pile as they were; walking into the building plays level 2 with
// the player back at the spawn point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/levels/Building.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/Text.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

constexpr ResourceType Wood = ResourceType::Type0;
constexpr ResourceType Stone = ResourceType::Type1;
constexpr ResourceType Plank = ResourceType::Type2;

// One run of the sample levels over the shipped content, its stores in `folder`.
class GameRun : public Testing::ShippedGame {
public:
    explicit GameRun(const std::filesystem::path& folder) : ShippedGame(folder) {
        if (!Open("Levels", 5)) return;
        player = world->FindWithTag("Player");
        levels = world->FindFirst<LevelManager>();
        carry = PlayerCollectable::FindPlayer(*world);
        helper = world->FindFirst<PlayerHelper>();
    }

    // Puts the player at (x, z) facing +z, standing on the ground, and lets `frames` frames run.
    void Stand(float x, float z, int frames) {
        Transform& t = player->GetTransform();
        t.SetPositionAndRotation({x, 1.0f, z}, Quaternion::Identity());
        if (auto* body = player->GetComponent<Rigidbody>()) body->SetVelocity(Vector3::Zero());
        Frames(frames);
    }
    int Count(ResourceType type) const { return helper->ReturnResourceSo(type)->Level(); }
    std::vector<Tile*> Tiles() const { return levels->CurrentLevelObject()->GetComponentsInChildren<Tile>(true); }
    PurchasableItem* Spot() const {
        return levels->CurrentLevelObject()->GetComponentInChildren<PurchasableItem>(true);
    }
    bool BuildingShown() const {
        Building* b = levels->CurrentBuilding();
        return b && b->Owner().ActiveInHierarchy();
    }
    std::string LevelText() const { return levels->LevelText ? levels->LevelText->GetText() : std::string(); }

    SceneObject* player = nullptr;
    LevelManager* levels = nullptr;
    PlayerCollectable* carry = nullptr;
    PlayerHelper* helper = nullptr;
};

TEST(SampleLevels, PlayFromTheFirstLevelToTheSecondWithARestartInTheMiddle) {
    Testing::TempFolder folder;
    int carriedStones = 0, pileObjects = 0;
    {
        GameRun run(folder.Path());
        ASSERT_TRUE(run.ok);
        ASSERT_NE(run.levels, nullptr);
        EXPECT_EQ(run.levels->CurrentLevel(), 0);
        EXPECT_EQ(run.LevelText(), "LEVEL 1");
        EXPECT_EQ(run.levels->CurrentTileCount(), 8);
        EXPECT_FALSE(run.BuildingShown());

        // Harvest: stand before each tree until it falls (three hits, half a second apart).
        const std::vector<TreeHealth*> trees =
            run.levels->CurrentLevelObject()->GetComponentsInChildren<TreeHealth>(true);
        ASSERT_EQ(trees.size(), 3u);
        for (TreeHealth* tree : trees) {
            const Vector3 p = tree->GetTransform().Position();
            run.Stand(p.x, p.z - 1.2f, 1);
            for (int i = 0; i < 300 && !tree->IsDead(); ++i) run.Frames(1);
            EXPECT_TRUE(tree->IsDead());
        }
        EXPECT_EQ(run.Count(Wood), 3);
        EXPECT_EQ(run.carry->CarriedObjectCount(Wood), 3);

        // Convert at the sawmill, then take the planks from its giver.
        run.Stand(6, 1.6f, 150);
        EXPECT_EQ(run.Count(Wood), 0);
        run.Stand(6, 5.6f, 60);
        EXPECT_EQ(run.Count(Plank), 3);

        // Buy the quarry with the planks; it fills, and the player takes its stones.
        PurchasableItem* spot = run.Spot();
        ASSERT_NE(spot, nullptr);
        ASSERT_NE(spot->Mesh.Get(), nullptr);
        EXPECT_FALSE(spot->Mesh->ActiveSelf());
        run.Stand(0, -6, 30);
        EXPECT_TRUE(spot->IsPurchased());
        EXPECT_EQ(run.Count(Plank), 0);
        EXPECT_TRUE(spot->Mesh->ActiveSelf());
        run.Stand(0, -6, 120);  // the grid fills in real time
        run.Stand(0, -8.6f, 60);
        const int stones = run.Count(Stone);
        EXPECT_GE(stones, 9);  // a full grid of nine, and the refill that taking the last one starts

        // Paint four tiles of the first row.
        std::vector<Tile*> tiles = run.Tiles();
        ASSERT_EQ(tiles.size(), 8u);
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = tiles[static_cast<size_t>(i)]->GetTransform().Position();
            run.Stand(p.x, p.z, 12);
        }
        EXPECT_EQ(run.levels->CurrentTileCount(), 4);
        EXPECT_TRUE(run.BuildingShown());
        EXPECT_EQ(run.Count(Stone), stones - 4);
        run.Stand(0, 4, 30);  // somewhere quiet
        carriedStones = run.Count(Stone);
        pileObjects = run.carry->TotalCollectedCount();
    }

    // Restart: the same level, the quarry bought, four tiles painted, the pile as it was.
    GameRun run(folder.Path());
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.levels->CurrentLevel(), 0);
    EXPECT_EQ(run.levels->CurrentTileCount(), 4);
    EXPECT_TRUE(run.BuildingShown());
    PurchasableItem* spot = run.Spot();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->IsPurchased());
    EXPECT_TRUE(spot->Mesh->ActiveSelf());
    EXPECT_EQ(run.Count(Stone), carriedStones);
    EXPECT_EQ(run.carry->TotalCollectedCount(), pileObjects);

    // Paint the rest, then walk into the building: level 2, the player back at the spawn point.
    for (Tile* tile : run.Tiles()) {
        if (!tile->IsEffected()) continue;
        const Vector3 p = tile->GetTransform().Position();
        run.Stand(p.x, p.z, 12);
    }
    EXPECT_EQ(run.levels->CurrentTileCount(), 0);
    run.Stand(0, 12.8f, 3);
    EXPECT_EQ(run.levels->CurrentLevel(), 1);
    EXPECT_EQ(run.LevelText(), "LEVEL 2");
    EXPECT_EQ(run.saves.LoadInt("Level", -1), 1);
    const Vector3 p = run.player->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    run.Frames(2);
    EXPECT_EQ(run.levels->CurrentTileCount(), 8);
    EXPECT_FALSE(run.BuildingShown());
}

}  // namespace
