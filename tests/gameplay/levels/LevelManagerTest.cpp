// The arcade level manager and tiles: which level plays, the tile count and its threshold,
// levels that are done at once, advancing exactly once per level, the last level, painting
// through the tile detector, bounds and the kill height, weak station handles, and progress
// (level, purchases, painted tiles, carried pile) surviving a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/binding/RefValue.h"
#include "gameplay/levels/ArcadeTestWorld.h"
#include "gameplay/levels/Building.h"
#include "gameplay/levels/LevelBounds.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/levels/TileDetector.h"
#include "gameplay/stations/GiverWithGrid.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Material.h"
#include "platform/render/ModelRenderer.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

struct LevelPlan {
    int Tiles = 8;
    bool WithBuilding = true;
    int HiddenTiles = 0;      // under an inactive area
    int TilesWithoutBox = 0;  // go away at set-up, never counted
    int SpotPrice = -1;       // a purchase spot when >= 0
    bool Stations = false;    // a taker of Type2 ("Depot", 4 slots) and a generator of Type1 ("Quarry", 6 places)
};

// Level templates are made in the world's registry, so they live as long as it.
Template& MakeLevel(World& world, const std::string& name, const LevelPlan& plan) {
    Template& t = *world.Assets().Add(std::make_unique<Template>(name));
    SceneObject& root = t.Root();
    SceneObject& floor = root.CreateChild("Floor");
    auto addTile = [](SceneObject& parent, float x, bool box) {
        SceneObject& o = parent.CreateChild("Tile");
        o.GetTransform().SetLocalPosition({x, -0.55f, 3});
        if (box) o.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {1, 0.1f, 1}});
        o.AddComponent<MeshRenderer>();
        o.AddComponent<Tile>().ResourceType = ResourceType::Type2;
    };
    for (int i = 0; i < plan.Tiles; ++i) addTile(floor, static_cast<float>(i) * 1.5f, true);
    for (int i = 0; i < plan.TilesWithoutBox; ++i) addTile(floor, -5.0f - static_cast<float>(i) * 1.5f, false);
    if (plan.HiddenTiles > 0) {
        SceneObject& area = root.CreateChild("Area");
        area.SetActive(false);
        for (int i = 0; i < plan.HiddenTiles; ++i) addTile(area, static_cast<float>(i) * 1.5f, true);
    }
    if (plan.WithBuilding) {
        SceneObject& holder = root.CreateChild("Town");
        holder.SetActive(false);  // found inside an inactive parent too
        holder.CreateChild("House").AddComponent<Building>();
    }
    if (plan.SpotPrice >= 0) {
        SceneObject& spot = root.CreateChild("Shop");
        spot.GetTransform().SetLocalPosition({0, 0, -6});
        spot.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
        spot.AddComponent<ObjectTrigger>();
        SceneObject& mesh = spot.CreateChild("Generator");
        auto& item = spot.AddComponent<PurchasableItem>();
        item.PurchasableType = ResourceType::Type2;
        item.Price = plan.SpotPrice;
        item.ShowMeshOnStart = false;
        item.Mesh = &mesh;
    }
    if (plan.Stations) {
        SceneObject& depot = root.CreateChild("Depot");
        depot.GetTransform().SetLocalPosition({-6, 0, 0});
        depot.AddComponent<ObjectTrigger>();
        auto& taker = depot.AddComponent<Taker>();
        taker.TakerType = ResourceType::Type2;
        for (int i = 0; i < 4; ++i) {
            SceneObject& slot = depot.CreateChild("Slot");
            slot.GetTransform().SetLocalPosition({0, 0.3f * static_cast<float>(i), 0});
            taker.TakerPositions.emplace_back(&slot.GetTransform());
        }
        SceneObject& quarry = root.CreateChild("Quarry");
        quarry.GetTransform().SetLocalPosition({6, 0, -6});
        auto& giver = quarry.AddComponent<GiverWithGrid>();
        giver.CollectableType = ResourceType::Type1;
        giver.xCount = 3;
        giver.zCount = 2;
        giver.GenerationSpeed = 0.1f;
        giver.GenerateOnStart = true;
    }
    return t;
}

class Levels : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    std::unique_ptr<SaveStore> saves = std::make_unique<SaveStore>(folder.Path() / "save.json");
    std::unique_ptr<PreferenceStore> prefs = std::make_unique<PreferenceStore>(folder.Path() / "prefs.json");
    std::unique_ptr<Testing::ArcadeTestWorld> aw;
    LevelManager* levels = nullptr;
    Text* label = nullptr;
    int done = 0;

    // A world with the given levels; the manager starts on the next frame.
    void Build(const std::vector<LevelPlan>& plans, bool start = true) {
        done = 0;
        aw = std::make_unique<Testing::ArcadeTestWorld>(saves.get(), prefs.get());
        SceneObject& o = aw->tw.Create("Levels");
        levels = &o.AddComponent<LevelManager>();
        label = &o.CreateChild("Label").AddComponent<Text>();
        levels->LevelText = label;
        for (size_t i = 0; i < plans.size(); ++i) {
            levels->LevelPrefabs.emplace_back(&MakeLevel(aw->World(), "Level" + std::to_string(i), plans[i]));
        }
        levels->OnTilesDone.AddListener([this] { ++done; });
        if (start) aw->Step();
    }
    // Quits the run as the front end does (stores flushed), keeping the files.
    void Quit() {
        aw->Step();
        aw.reset();
        saves->Flush();
        prefs->Flush();
        saves = std::make_unique<SaveStore>(folder.Path() / "save.json");
        prefs = std::make_unique<PreferenceStore>(folder.Path() / "prefs.json");
    }
    // Ends the run as a kill does: only what is on disk in `files` now counts. The run's stores
    // are kept aside (their destructors would write); the next Build uses stores on `files`.
    void Kill(const std::filesystem::path& files) {
        aw.reset();
        abandoned.push_back(std::move(saves));
        abandonedPrefs.push_back(std::move(prefs));
        saves = std::make_unique<SaveStore>(files / "save.json");
        prefs = std::make_unique<PreferenceStore>(files / "prefs.json");
    }
    // Counted-only Type2 units fly (0.3 s) from the player to their station.
    void FlyType2() { aw->kinds[2]->ResourcePrefab = aw->unit.Root().GetComponent<Resource>(); }
    template <class T>
    T* Station() const {
        return levels->CurrentLevelObject()->GetComponentInChildren<T>(true);
    }
    std::vector<std::unique_ptr<SaveStore>> abandoned;
    std::vector<std::unique_ptr<PreferenceStore>> abandonedPrefs;
    std::vector<Tile*> Tiles() const { return levels->CurrentLevelObject()->GetComponentsInChildren<Tile>(true); }
    bool BuildingShown() const {
        Building* b = levels->CurrentBuilding();
        return b && b->Owner().ActiveInHierarchy();
    }
    // Paints the first `n` unpainted tiles as a hand-over does.
    void Paint(int n) {
        for (Tile* t : Tiles()) {
            if (n == 0) break;
            if (!t->IsEffected()) continue;
            t->OnTakedResource();
            --n;
        }
    }
};

TEST_F(Levels, WithNothingStoredTheFirstLevelPlays) {
    Build({{}, {}, {}});
    EXPECT_EQ(levels->CurrentLevel(), 0);
    EXPECT_EQ(label->GetText(), "LEVEL 1");
    ASSERT_NE(levels->CurrentLevelObject(), nullptr);
    EXPECT_EQ(levels->CurrentTileCount(), 8);
    ASSERT_NE(levels->CurrentBuilding(), nullptr);
    EXPECT_FALSE(BuildingShown());
}

TEST_F(Levels, AStoredNumberOutsideTheListPlaysTheLastLevel) {
    const std::pair<int, int> cases[] = {{7, 2}, {3, 2}, {-1, 2}, {1, 1}, {0, 0}};
    for (const auto& [stored, plays] : cases) {
        saves->SaveInt("Level", stored);
        Build({{}, {}, {}});
        EXPECT_EQ(levels->CurrentLevel(), plays) << "stored " << stored;
        EXPECT_EQ(label->GetText(), "LEVEL " + std::to_string(plays + 1));
        EXPECT_NE(levels->CurrentLevelObject(), nullptr);
        aw.reset();
    }
}

TEST_F(Levels, AnEmptyListPlaysNothingAndSaysSoOnce) {
    LogCapture log;
    Build({});
    levels->NextLevel();
    levels->Load();
    aw->Step(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no levels"));
    EXPECT_EQ(levels->CurrentLevelObject(), nullptr);
}

TEST_F(Levels, EightTilesTheThirdLastPaintShowsTheBuildingAndEveryLaterOneRaisesAgain) {
    Build({{}});
    aw->SetCount(ResourceType::Type2, 10);
    Paint(2);
    EXPECT_EQ(levels->CurrentTileCount(), 6);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(BuildingShown());
    Paint(1);
    EXPECT_EQ(levels->CurrentTileCount(), 5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(BuildingShown());
    Paint(1);
    EXPECT_EQ(done, 2);

    // A unit that reaches a painted tile goes back to the player and counts nothing.
    Tile* painted = Tiles().front();
    const int carried = aw->Count(ResourceType::Type2);
    painted->OnTakedResource();
    EXPECT_EQ(aw->Count(ResourceType::Type2), carried + 1);
    EXPECT_EQ(levels->CurrentTileCount(), 4);
    EXPECT_EQ(done, 2);

    // The painted tile lifts by 0.15 and its component goes at the end of the lift.
    Ref<Tile> handle(painted);
    aw->Step(10);
    EXPECT_FALSE(handle);
}

TEST_F(Levels, TilesWithoutABoxAreNotCountedAndHiddenOnesAre) {
    Build({{.Tiles = 7, .HiddenTiles = 2, .TilesWithoutBox = 2}});
    EXPECT_EQ(levels->TotalTileCount(), 9);
    aw->Step();
    EXPECT_EQ(Tiles().size(), 9u);  // the two without a box collider are gone
}

TEST_F(Levels, ALevelWithNoTilesIsDoneAtOnceOnTheNextFrame) {
    Build({{.Tiles = 0}}, /*start=*/false);
    aw->Step();  // spawn
    EXPECT_EQ(levels->CurrentTileCount(), 0);
    EXPECT_TRUE(BuildingShown());
    aw->Step(3);
    EXPECT_EQ(done, 1);
}

TEST_F(Levels, ALevelOfFewTilesIsNotDoneUntilATileIsPainted) {
    Build({{.Tiles = 3}});
    aw->Step(3);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(BuildingShown());
    aw->SetCount(ResourceType::Type2, 1);
    Paint(1);
    EXPECT_EQ(done, 1);
}

TEST_F(Levels, NextLevelBoundTwiceAdvancesOncePerLevelAndPutsThePlayerBack) {
    Brindle::Scripts::ReferenceValue::IntRef shown;
    shown.SetValue(7);  // another writer's value: the manager's level wins
    Build({{.Tiles = 6}, {.Tiles = 6}, {.Tiles = 6}}, false);
    levels->LevelNumber = &shown;
    aw->Step();
    EXPECT_EQ(shown.Value(), 1);
    levels->OnTilesDone.AddListener([this] { levels->NextLevel(); });
    levels->OnTilesDone.AddListener([this] { levels->NextLevel(); });
    aw->SetCount(ResourceType::Type2, 10);
    aw->MovePlayer({3, 0, 4});
    Ref<SceneObject> first(levels->CurrentLevelObject());
    Paint(1);                                                  // 5 left: done, and on to level 2
    EXPECT_FALSE(saves->HasKey("Level0/Floor/Tile/Painted"));  // a level left forgets its progress
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(label->GetText(), "LEVEL 2");
    EXPECT_EQ(shown.Value(), 2);
    EXPECT_EQ(saves->LoadInt("Level", -1), 1);
    EXPECT_EQ(levels->CurrentTileCount(), 6);
    const Vector3 p = aw->player->GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    aw->Step();
    EXPECT_FALSE(first);            // the old level is gone
    EXPECT_EQ(Tiles().size(), 6u);  // and only the new level's tiles are gathered

    aw->Step();  // a new frame: the next finished level advances again
    Paint(1);
    EXPECT_EQ(levels->CurrentLevel(), 2);
    aw->Step();
    Paint(1);  // after the last level the next round starts with the first, shown as level 4
    EXPECT_EQ(levels->CurrentLevel(), 0);
    EXPECT_EQ(levels->Round(), 1);
    EXPECT_EQ(label->GetText(), "LEVEL 4");
    shown.SetValue(1);
    aw->Step();
    EXPECT_EQ(shown.Value(), 4) << "kept equal to the level every frame";
    EXPECT_EQ(saves->LoadInt("Level", -1), 0);
    EXPECT_EQ(saves->LoadInt("Round", -1), 1);
    EXPECT_EQ(levels->CurrentTileCount(), 6);  // the first level's tiles again
}

// The level's time counts on across a restart of the game; a damaged stored time starts afresh.
TEST_F(Levels, TheLevelsTimeSurvivesARestartAndADamagedOneStartsAtZero) {
    Build({{.Tiles = 8}, {.Tiles = 8}});
    aw->Step(120);
    EXPECT_NEAR(levels->LevelSeconds(), 2.0f, 0.05f);
    Quit();
    Build({{.Tiles = 8}, {.Tiles = 8}});
    aw->Step(60);
    EXPECT_NEAR(levels->LevelSeconds(), 3.0f, 0.05f);
    levels->NextLevel();
    EXPECT_EQ(levels->LevelSeconds(), 0.0f) << "a new level starts its own clock";
    Quit();
    saves->SaveDouble(LevelManager::LevelSecondsKey, -40.0);
    Build({{.Tiles = 8}, {.Tiles = 8}});
    EXPECT_LT(levels->LevelSeconds(), 0.05f);
}

// Rounds after the first raise every price; a stored round outside the range starts over or is
// capped, and a restart in the middle of a level forgets its purchases and paintings only.
TEST_F(Levels, LaterRoundsRaisePricesAndRestartingALevelForgetsItsProgress) {
    struct Case {
        int StoredRound;
        int Round;
        int Price;
    };
    for (const Case c : {Case{0, 0, 10}, Case{1, 1, 15}, Case{3, 3, 25}, Case{-4, 0, 10}}) {
        SCOPED_TRACE("stored round " + std::to_string(c.StoredRound));
        saves->SaveInt("Round", c.StoredRound);
        Build({{.Tiles = 8, .SpotPrice = 10}});
        aw->Step();
        EXPECT_EQ(levels->Round(), c.Round);
        auto* spot = levels->CurrentLevelObject()->GetComponentInChildren<PurchasableItem>(true);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->RuntimePrice(), c.Price);
        aw.reset();
    }
    saves->SaveInt("Round", 0);
    Build({{.Tiles = 8, .SpotPrice = 10}});
    aw->Step();
    aw->SetCount(ResourceType::Type2, 10);
    aw->MovePlayer({3, 0, 4});
    Paint(1);
    ASSERT_TRUE(saves->HasKey("Level0/Floor/Tile/Painted"));
    EXPECT_EQ(levels->CurrentTileCount(), 7);
    aw->MovePlayer({5, 0, 5});
    levels->RestartLevel();
    EXPECT_FALSE(saves->HasKey("Level0/Floor/Tile/Painted"));
    EXPECT_EQ(levels->CurrentLevel(), 0);
    EXPECT_EQ(levels->CurrentTileCount(), 8);
    EXPECT_NEAR(aw->player->GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_EQ(aw->Count(ResourceType::Type2), 10) << "what is carried stays carried";
}

TEST_F(Levels, TheTileDetectorPaintsWithACarriedUnitAndOnlyThen) {
    Build({{.Tiles = 8}});
    SceneObject& feet = aw->player->CreateChild("Feet");
    feet.GetTransform().SetLocalPosition({0, -0.5f, 0});
    feet.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.2f, .IsTrigger = true});
    SceneObject& stamper = aw->player->CreateChild("Stamper");
    auto& detector = feet.AddComponent<TileDetector>();
    detector.StamperPart = &stamper.GetTransform();
    aw->Step();

    aw->MovePlayer({0, 0, 3});  // onto the first tile, empty-handed
    aw->Step(3);
    EXPECT_EQ(levels->CurrentTileCount(), 8);
    EXPECT_FALSE(detector.IsTweening());
    EXPECT_TRUE(Tiles()[0]->IsEffected());

    aw->MovePlayer({0, 0, 0});
    aw->Step(3);
    aw->SetCount(ResourceType::Type2, 3);
    Vibration::Clear();
    aw->MovePlayer({0, 0, 3});
    aw->Step(2);
    EXPECT_EQ(levels->CurrentTileCount(), 7);
    EXPECT_EQ(aw->Count(ResourceType::Type2), 2);  // one unit, though two parts saw the tile
    EXPECT_TRUE(detector.IsTweening());
    float highest = stamper.GetTransform().LocalPosition().y;
    for (int i = 0; i < 20; ++i) {
        aw->Step(1);
        highest = std::max(highest, stamper.GetTransform().LocalPosition().y);
    }
    // The thump: up to 0.3 and back; the painted tile buzzes for 200 ms.
    EXPECT_NEAR(highest, 0.3f, 0.02f);
    ASSERT_FALSE(Vibration::Requests().empty());
    EXPECT_EQ(Vibration::Requests().back().Milliseconds, 200);
    EXPECT_FALSE(detector.IsTweening());
    EXPECT_NEAR(stamper.GetTransform().LocalPosition().y, 0.0f, 1e-6f);
    EXPECT_EQ(aw->Count(ResourceType::Type2), 2);

    // Back onto the painted tile: nothing (no stamp, no unit, no count).
    aw->MovePlayer({0, 0, 0});
    aw->Step(3);
    aw->MovePlayer({0, 0, 3});
    aw->Step(3);
    EXPECT_FALSE(detector.IsTweening());
    EXPECT_EQ(aw->Count(ResourceType::Type2), 2);
    EXPECT_EQ(levels->CurrentTileCount(), 7);

    // A second tile while the stamper is down: painted and counted, no second thump.
    aw->MovePlayer({1.5f, 0, 3});
    aw->Step(1);
    ASSERT_TRUE(detector.IsTweening());
    aw->MovePlayer({3.0f, 0, 3});
    aw->Step(1);
    EXPECT_EQ(levels->CurrentTileCount(), 5);
    EXPECT_EQ(aw->Count(ResourceType::Type2), 0);
    aw->Step(6);  // one thump of 0.1 s, then back up
    EXPECT_FALSE(detector.IsTweening());
}

// The painted material goes to whatever draws the tile: a mesh or a model on the tile's object,
// or a model on a child (a tile whose look is a separate piece); the lift and the component's
// removal follow as usual.
TEST(TileLook, APaintedTileTakesItsMaterialWhateverDrawsIt) {
    enum class Drawn { OwnMesh, OwnModel, ChildModel };
    for (Drawn drawn : {Drawn::OwnMesh, Drawn::OwnModel, Drawn::ChildModel}) {
        SCOPED_TRACE(static_cast<int>(drawn));
        Testing::ArcadeTestWorld aw;
        auto* painted = aw.World().Assets().Create<Material>("Painted");
        SceneObject& o = aw.tw.Create("Tile");
        o.SetActive(false);
        o.GetTransform().SetPosition({4, 0, 0});
        o.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {1.5f, 0.6f, 1.5f}, .IsTrigger = true});
        Renderer* renderer = nullptr;
        switch (drawn) {
            case Drawn::OwnMesh: renderer = &o.AddComponent<MeshRenderer>(); break;
            case Drawn::OwnModel: renderer = &o.AddComponent<ModelRenderer>(); break;
            case Drawn::ChildModel: renderer = &o.CreateChild("Look").AddComponent<ModelRenderer>(); break;
        }
        auto& tile = o.AddComponent<Tile>();
        tile.OnEffectMaterial = painted;
        o.SetActive(true);
        aw.Step();
        EXPECT_EQ(renderer->SharedMaterial(), nullptr);
        tile.OnTakedResource();
        EXPECT_EQ(renderer->SharedMaterial(), painted);
        aw.Step(10);
        EXPECT_NEAR(o.GetTransform().Position().y, Tile::LiftHeight, 1e-4f);
        EXPECT_EQ(o.GetComponent<Tile>(), nullptr) << "the component goes after the lift";
    }
}

TEST_F(Levels, AStationHandleDoesNotDangleWhenTheLevelGoes) {
    Build({{.Tiles = 8}, {.Tiles = 8}});
    Tile* tile = Tiles()[0];
    aw->carry->_iTaker = tile;  // the player stands on it
    levels->NextLevel();
    aw->Step();
    EXPECT_EQ(aw->carry->CurrentTaker(), nullptr);
    EXPECT_FALSE(aw->carry->_iTaker);
}

TEST_F(Levels, ThePlayerStaysInsideTheBoundsAndComesBackAfterAFall) {
    Build({{}});
    aw->MovePlayer({100, 0, -3});
    aw->Step();
    Vector3 p = aw->player->GetTransform().Position();
    EXPECT_NEAR(p.x, 20.0f, 1e-4f);
    EXPECT_NEAR(p.z, -3.0f, 1e-4f);
    aw->body->SetVelocity({5, 0, 0});  // pushing outwards at the edge
    aw->Step();
    EXPECT_LE(aw->player->GetTransform().Position().x, 20.0f);

    aw->MovePlayer({2, -30, 2});
    aw->Step();
    p = aw->player->GetTransform().Position();
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(aw->body->Velocity().y, 0.0f, 1e-4f);
}

TEST_F(Levels, ALevelsOwnBoundsWin) {
    Build({{}}, false);
    Template& t = *levels->LevelPrefabs[0];
    auto& b = t.Root().CreateChild("Bounds").AddComponent<LevelBounds>();
    b.Size = {6, 0, 6};
    b.KillHeight = -2;
    aw->Step();
    aw->MovePlayer({10, 0, 10});
    aw->Step();
    EXPECT_NEAR(aw->player->GetTransform().Position().x, 3.0f, 1e-4f);
    aw->MovePlayer({0, -3, 0});
    aw->Step();
    EXPECT_NEAR(aw->player->GetTransform().Position().y, 0.0f, 1e-4f);
}

TEST_F(Levels, ARestartKeepsTheLevelThePurchasesThePaintedTilesAndThePile) {
    const std::vector<LevelPlan> plans{{.Tiles = 8}, {.Tiles = 8, .SpotPrice = 3}};
    prefs->SetInt("Level", 1);
    Build(plans);
    aw->SetCount(ResourceType::Type1, 4);
    aw->SetCount(ResourceType::Type2, 6);
    aw->Step(30);
    Paint(3);
    EXPECT_EQ(done, 1);
    auto* spot = levels->CurrentLevelObject()->GetComponentInChildren<PurchasableItem>(true);
    ASSERT_NE(spot, nullptr);
    spot->OnTakedResource();
    spot->OnTakedResource();
    EXPECT_EQ(spot->RuntimePrice(), 1);
    Quit();

    // Second run: half paid.
    Build(plans);
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(levels->CurrentTileCount(), 5);
    // The same three tiles (the first of the floor), lifted and without their Tile component.
    aw->Step();
    const auto& floor = levels->CurrentLevelObject()->GetTransform().Find("Floor")->Owner().Children();
    ASSERT_EQ(floor.size(), 8u);
    for (size_t i = 0; i < floor.size(); ++i) {
        const bool painted = i < 3;
        EXPECT_NEAR(floor[i]->GetTransform().Position().y, painted ? -0.4f : -0.55f, 1e-4f) << i;
        EXPECT_EQ(floor[i]->GetComponent<Tile>() == nullptr, painted) << i;
    }
    EXPECT_TRUE(BuildingShown());
    aw->Step(2);
    EXPECT_EQ(done, 1);  // done in the last run: raised once again so the flow can go on
    spot = levels->CurrentLevelObject()->GetComponentInChildren<PurchasableItem>(true);
    EXPECT_EQ(spot->RuntimePrice(), 1);
    EXPECT_FALSE(spot->IsPurchased());
    EXPECT_EQ(aw->Count(ResourceType::Type1), 4);
    EXPECT_EQ(aw->carry->CarriedObjectCount(ResourceType::Type1), 4);
    int unlocked = 0;
    spot->OnPurchasedEvent.AddListener([&] { ++unlocked; });
    spot->OnTakedResource();
    EXPECT_TRUE(spot->IsPurchased());
    EXPECT_EQ(unlocked, 1);
    Quit();

    // Third run: bought. Shown at once, no pop, and what it unlocks is unlocked again, once.
    aw = std::make_unique<Testing::ArcadeTestWorld>(saves.get(), prefs.get());
    Template& second = MakeLevel(aw->World(), "Level1", plans[1]);
    auto* templSpot = second.Root().GetComponentInChildren<PurchasableItem>(true);
    SceneObject& gate = aw->tw.Create("Gate");
    gate.SetActive(false);
    templSpot->OnPurchasedEvent.AddBinding(gate, [&gate] { gate.SetActive(true); });
    int feedback = 0;
    templSpot->OnPurchasedFeedback.AddListener([&] { ++feedback; });
    SceneObject& o = aw->tw.Create("Levels");
    levels = &o.AddComponent<LevelManager>();
    levels->LevelPrefabs.emplace_back(&MakeLevel(aw->World(), "Level0", plans[0]));
    levels->LevelPrefabs.emplace_back(&second);
    aw->Step(2);
    spot = levels->CurrentLevelObject()->GetComponentInChildren<PurchasableItem>(true);
    EXPECT_TRUE(spot->IsPurchased());
    EXPECT_TRUE(spot->Mesh->ActiveSelf());
    EXPECT_TRUE(gate.ActiveSelf());
    EXPECT_EQ(feedback, 0);
    EXPECT_NEAR(spot->Mesh->GetTransform().LocalScale().x, 1.0f, 1e-6f);
    aw->Step(10);
    EXPECT_NEAR(spot->Mesh->GetTransform().LocalScale().x, 1.0f, 1e-6f);

    // Leaving the level forgets its progress.
    levels->NextLevel();  // after the last level: the next round, this level's progress forgotten
    EXPECT_FALSE(saves->HasKey("Level1/Shop/Purchased"));
}

}  // namespace

namespace {

// The body's zone and the feet's tile detector both see the player step on a tile. With a unit
// that flies to the tile, the first contact's unit takes the tile's room at once: one unit goes,
// none comes back, and the count never dips below one less.
TEST_F(Levels, BodyAndFeetOnATileSendOneFlyingUnitAndTheCountNeverDips) {
    Build({{.Tiles = 8}});
    FlyType2();
    SceneObject& feet = aw->player->CreateChild("Feet");
    feet.GetTransform().SetLocalPosition({0, -0.5f, 0});
    feet.AddComponent<SphereCollider>(SphereCollider::Def{.Radius = 0.2f, .IsTrigger = true});
    feet.AddComponent<TileDetector>();
    aw->Step();
    aw->SetCount(ResourceType::Type2, 3);
    aw->MovePlayer({0, 0, 3});
    int lowest = aw->Count(ResourceType::Type2), flying = 0;
    for (int frame = 0; frame < 40; ++frame) {
        aw->Step();
        lowest = std::min(lowest, aw->Count(ResourceType::Type2));
        flying = std::max(flying, aw->carry->UnitsInFlight());
    }
    EXPECT_EQ(flying, 1) << "one hand-over";
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(aw->Count(ResourceType::Type2), 2);
    EXPECT_EQ(levels->CurrentTileCount(), 7);
}

// A kill while units fly and station piles stand: what the restart finds is what the game held,
// each unit in flight at the station it was flying to. Units of Type2: carried + paid + painted
// + on the depot stay what they were; the quarry's pile comes back without being counted as made.
TEST_F(Levels, StationPilesAndUnitsOnTheirWayComeBackAfterAKill) {
    Testing::TempFolder killed;
    const std::vector<LevelPlan> plans{{.Tiles = 8, .SpotPrice = 5, .Stations = true}};
    Build(plans);
    FlyType2();
    aw->Step(20);  // the quarry makes a unit every 0.1 s
    auto* quarry = Station<GiverWithGrid>();
    auto* spot = Station<PurchasableItem>();
    auto* depot = Station<Taker>();
    ASSERT_TRUE(quarry && spot && depot);
    ASSERT_GT(quarry->PileCount(), 1);
    ASSERT_LT(quarry->PileCount(), 6);
    aw->SetCount(ResourceType::Type2, 10);
    Ref<Tile> tile(Tiles()[0]);
    for (int i = 0; i < 2; ++i) aw->carry->GiveTo(*spot, ResourceType::Type2, spot->GetFreePoint(), 1);
    aw->carry->GiveTo(*tile, ResourceType::Type2, tile->GetFreePoint(), 1);
    for (int i = 0; i < 3; ++i) aw->carry->GiveTo(*depot, ResourceType::Type2, depot->GetFreePoint(), 1);
    EXPECT_EQ(aw->Count(ResourceType::Type2), 4);
    // Units on their way take room: a second hand-over never sends more than is taken.
    EXPECT_EQ(spot->GetFreeResourceAmount(), 3);
    EXPECT_FALSE(tile->IsThereFreeSpace());
    EXPECT_EQ(depot->GetFreeResourceAmount(), 1);
    aw->Step();  // the frame's end writes the stores; the units still fly
    ASSERT_EQ(aw->carry->UnitsInFlight(), 6);
    const int quarryPile = quarry->PileCount();
    Testing::CopyStoreFiles(folder.Path(), killed.Path());

    // The run itself goes on: every unit lands once, and landing saves nothing twice.
    aw->Step(30);
    EXPECT_EQ(spot->RuntimePrice(), 3);
    EXPECT_EQ(depot->PileCount(), 3);
    EXPECT_EQ(levels->CurrentTileCount(), 7);
    EXPECT_EQ(saves->LoadInt("Level0/Shop/Price", -1), 3);
    EXPECT_EQ(saves->LoadInt("Level0/Depot/TakerPile", -1), 3);

    Kill(killed.Path());
    Build(plans);
    spot = Station<PurchasableItem>();
    depot = Station<Taker>();
    quarry = Station<GiverWithGrid>();
    EXPECT_EQ(aw->Count(ResourceType::Type2), 4);
    EXPECT_EQ(spot->RuntimePrice(), 3);
    EXPECT_EQ(levels->CurrentTileCount(), 7);
    EXPECT_EQ(depot->PileCount(), 3);
    EXPECT_EQ(aw->Count(ResourceType::Type2) + (spot->Price - spot->RuntimePrice()) +
                  (levels->TotalTileCount() - levels->CurrentTileCount() + 1) + depot->PileCount(),
              10)
        << "the painted tile is restored uncounted, so the level's total has it already";
    EXPECT_EQ(quarry->PileCount() - quarry->UnitsMade(), quarryPile) << "restored, not made";
    aw->Step(60);
    EXPECT_EQ(quarry->PileCount(), 6) << "the quarry goes on filling from where it was";
}

// A level change is one write of the save store: the new level number, the old level's keys
// gone and the units flying into it back with the player. Whichever store reaches the disk first,
// a restart finds the old level whole or the new one, never the old level's progress erased.
TEST_F(Levels, ALevelChangeIsWholeWhicheverStoreReachesTheDiskFirst) {
    Testing::TempFolder prefsFirst, savesFirst;
    const std::vector<LevelPlan> plans{{.Tiles = 6, .SpotPrice = 4}, {.Tiles = 6}};
    Build(plans);
    FlyType2();
    levels->OnTilesDone.AddListener([this] { levels->NextLevel(); });
    aw->SetCount(ResourceType::Type2, 5);
    auto* spot = Station<PurchasableItem>();
    aw->carry->GiveTo(*spot, ResourceType::Type2, spot->GetFreePoint(), 1);
    aw->Step(30);  // paid one
    ASSERT_EQ(spot->RuntimePrice(), 3);
    aw->carry->GiveTo(*spot, ResourceType::Type2, spot->GetFreePoint(), 1);
    aw->Step();  // written with the second unit on its way
    const int carried = aw->Count(ResourceType::Type2);
    ASSERT_EQ(carried, 3);

    Paint(1);  // five left: done, and on to the second level (in memory only so far)
    ASSERT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(aw->Count(ResourceType::Type2), carried + 1) << "the unit flying into the old level is back";
    EXPECT_EQ(aw->carry->UnitsInFlight(), 0);
    EXPECT_FALSE(prefs->IsDirty()) << "a level change writes nothing to the preference store";
    // Each order of completion, frozen as a kill would find it.
    prefs->Flush();
    Testing::CopyStoreFiles(folder.Path(), prefsFirst.Path());
    saves->Flush();
    Testing::CopyStoreFiles(folder.Path(), savesFirst.Path());
    aw->Step(30);
    EXPECT_EQ(aw->Count(ResourceType::Type2), carried + 1) << "the returned unit's flight lands nowhere";

    // The save store's write never came: the old level, with its payments (the unit then on its
    // way counted as paid) and the units as they were.
    Kill(prefsFirst.Path());
    Build(plans);
    EXPECT_EQ(levels->CurrentLevel(), 0);
    EXPECT_EQ(Station<PurchasableItem>()->RuntimePrice(), 2);
    EXPECT_EQ(aw->Count(ResourceType::Type2), carried);
    EXPECT_EQ(levels->CurrentTileCount(), 6);

    // The save store's write came: the new level, nothing left of the old one, the unit back.
    Kill(savesFirst.Path());
    Build(plans);
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(aw->Count(ResourceType::Type2), carried + 1);
    for (const auto& [key, value] : saves->Values()) EXPECT_NE(key.rfind("Level0/", 0), 0u) << key;
}

// Older games kept the level number in the preference store: it is moved to the save store
// (on disk there before it leaves the preferences), and the game goes on at that level.
TEST_F(Levels, AnOlderGamesLevelNumberMovesFromThePreferencesToTheSaveStore) {
    prefs->SetInt(LevelManager::LevelKey, 1);
    prefs->Flush();
    Build({{}, {}, {}});
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(SaveStore(folder.Path() / "save.json").LoadInt(LevelManager::LevelKey, -1), 1) << "on disk";
    EXPECT_FALSE(prefs->HasKey(LevelManager::LevelKey));
    Quit();
    Build({{}, {}, {}});
    EXPECT_EQ(levels->CurrentLevel(), 1);
}

}  // namespace
