// The player bot on a small level of its own: a converter whose output a purchase spot wants.
// The bot's thumb is stood in for by moving the player along the axes the bot returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/bot/PlayerBot.h"
#include "gameplay/levels/ArcadeTestWorld.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/stations/GiverWithSpesificPositions.h"
#include "gameplay/stations/ObjectTrigger.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/physics/Colliders.h"

using namespace Engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float WalkSpeed = 4.0f;  // metres per second at a full stick

// A kiln (takes Type1, 4 slots, converts too slowly to matter here) whose output giver makes Type2,
// and a shop that wants 6 units of Type2.
Template& ConverterLevel(World& world) {
    Template& t = *world.Assets().Add(std::make_unique<Template>("KilnLevel"));
    SceneObject& root = t.Root();
    SceneObject& output = root.CreateChild("Output");
    output.GetTransform().SetLocalPosition({8, 0, 0});
    output.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    auto& giver = output.AddComponent<GiverWithSpesificPositions>();
    giver.CollectableType = ResourceType::Type2;
    giver.isGeneratingWithResource = true;
    for (int i = 0; i < 6; ++i) {
        SceneObject& marker = output.CreateChild("Marker");
        marker.GetTransform().SetLocalPosition({0, 0.3f * static_cast<float>(i), 0});
        giver.SpesificPositionsList.emplace_back(&marker.GetTransform());
    }

    SceneObject& kiln = root.CreateChild("Kiln");
    kiln.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    kiln.AddComponent<ObjectTrigger>();
    auto& taker = kiln.AddComponent<Taker>();
    taker.TakerType = ResourceType::Type1;
    taker.IsTakerAndGiver = true;
    taker.ConvertingSpeed = 1000.0f;
    taker.Giver = &giver;
    for (int i = 0; i < 4; ++i) {
        SceneObject& slot = kiln.CreateChild("Slot");
        slot.GetTransform().SetLocalPosition({0, 0.3f * static_cast<float>(i), 1});
        taker.TakerPositions.emplace_back(&slot.GetTransform());
    }

    SceneObject& shop = root.CreateChild("Shop");
    shop.GetTransform().SetLocalPosition({0, 0, -12});
    shop.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 2, 2}, .IsTrigger = true});
    shop.AddComponent<ObjectTrigger>();
    SceneObject& mesh = shop.CreateChild("Mesh");
    auto& spot = shop.AddComponent<PurchasableItem>();
    spot.PurchasableType = ResourceType::Type2;
    spot.Price = 6;
    spot.ShowMeshOnStart = false;
    spot.Mesh = &mesh;
    return t;
}

struct BotLevel : ::testing::Test {
    Testing::ArcadeTestWorld aw;
    LevelManager* levels = nullptr;
    Taker* kiln = nullptr;
    PlayerBot bot;

    BotLevel() {
        aw.player->Tag = "Player";
        levels = &aw.tw.Create("Levels").AddComponent<LevelManager>();
        levels->LevelPrefabs.emplace_back(&ConverterLevel(aw.World()));
        aw.Step();
        if (SceneObject* level = levels->CurrentLevelObject()) kiln = level->GetComponentInChildren<Taker>(true);
    }
    // One frame: the bot looks, and the player walks where its stick points.
    void Play(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            const Vector2 stick = bot.Think(aw.World());
            const Vector3 at = aw.player->GetTransform().Position();
            aw.MovePlayer(at + Vector3{stick.x, 0, stick.y} * (WalkSpeed * Frame));
            aw.Step(1, Frame);
        }
    }
    bool InKiln() const { return aw.carry->CurrentTaker() == kiln; }
};

// The bot stands in a converter's zone with units for it, but no hand-over runs: it came in with
// nothing (units reached it while it stood there). It steps out and walks back in; while it is out
// nothing is handed over, and coming back in hands over what fits, all at once.
TEST_F(BotLevel, StepsOutOfAConverterThatTakesNothingAndBackIn) {
    ASSERT_NE(kiln, nullptr);
    aw.MovePlayer({0, 0, 0});
    aw.Step(2);  // in the kiln's zone, carrying nothing: an empty hand-over
    ASSERT_TRUE(InKiln());
    aw.SetCount(ResourceType::Type1, 5);
    ASSERT_EQ(aw.Count(ResourceType::Type1), 5);

    Play(1);
    ASSERT_EQ(bot.CurrentAction(), PlayerBot::Action::Deliver) << bot.Describe();
    // It waits a moment first: nothing is handed over while it stands there.
    int frame = 0;
    while (InKiln() && frame < 200) {
        Play(1);
        ++frame;
        ASSERT_EQ(aw.Count(ResourceType::Type1), 5) << "frame " << frame;
    }
    ASSERT_FALSE(InKiln()) << "the bot never stepped out";
    EXPECT_GE(frame, 60) << "stepped out at once";
    // Out of the zone, and back in.
    while (!InKiln() && frame < 400) {
        EXPECT_EQ(aw.Count(ResourceType::Type1), 5) << "a unit went to a zone the bot had left";
        EXPECT_EQ(kiln->PileCount() + kiln->UnitsIncoming(), 0);
        Play(1);
        ++frame;
    }
    ASSERT_TRUE(InKiln()) << "the bot never came back";
    Play(10);
    EXPECT_EQ(aw.Count(ResourceType::Type1), 1) << "the four places the kiln has are filled";
    EXPECT_EQ(kiln->PileCount() + kiln->UnitsIncoming(), 4);
    EXPECT_EQ(aw.carry->CarriedObjectCount(ResourceType::Type1), 1);
}

}  // namespace
