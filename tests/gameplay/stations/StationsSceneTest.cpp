// The sample stations scene, headless, walked with the joystick: collect wood from the grid giver
// up to the carrying limit, hand it to the plank mill, let it convert, collect the planks, then
// quit and restart. At every frame the carried pile matches the counts and no unit is lost or
// made twice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/AllTypes.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/Taker.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ProjectFile.h"
#include "support/ShippedScene.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// One run of the game on the scene: a world with the shared save file.
struct Session {
    TypeRegistry& Types;
    std::unique_ptr<SaveStore> Store;
    std::unique_ptr<World> W = std::make_unique<World>();
    ScriptedInput Input;
    std::shared_ptr<SceneLoader> Loader;
    PlayerCollectable* Player = nullptr;
    PlayerHelper* Helper = nullptr;
    Taker* Mill = nullptr;
    Giver* WoodGrid = nullptr;
    Giver* PlankOut = nullptr;
    std::string Failure;

    Session(TypeRegistry& types, const std::filesystem::path& saveFile)
        : Types(types), Store(std::make_unique<SaveStore>(saveFile)) {
        W->SetSaves(Store.get());
        W->GetInput().SetSource(&Input);
    }
    ~Session() {
        W.reset();  // the world's teardown may still save
        Store.reset();
    }

    bool Load() {
        std::vector<ContentProblem> problems;
        Loader = InstallProject(*W, Types, std::string(ARCADE_SOURCE_DIR) + "/assets", problems);
        if (!Loader) return false;
        const int index = Testing::ShippedSceneIndex(*W, Loader, "Stations");
        if (index < 0 || !W->LoadSceneNow(index)) return false;
        Player = W->FindFirst<PlayerCollectable>();
        Helper = W->FindFirst<PlayerHelper>();
        Mill = W->FindFirst<Taker>();
        for (Giver* g : W->FindAll<Giver>()) {
            if (g->Owner().Name == "WoodGrid") WoodGrid = g;
            if (g->Owner().Name == "PlankOut") PlankOut = g;
        }
        return Player && Helper && Mill && WoodGrid && PlankOut;
    }
    int Count(int kind) { return Helper->Resources[static_cast<size_t>(kind)]->Level(); }

    // Decision 3 and conservation; the first failure is kept.
    void Check() {
        if (!Failure.empty()) return;
        int made = 0, piles = Mill->PileCount();
        for (Giver* g : W->FindAll<Giver>()) {
            made += g->UnitsMade();
            piles += g->PileCount();
        }
        int carried = 0;
        for (int k = 0; k < 5; ++k) {
            auto* so = Helper->Resources[static_cast<size_t>(k)].Get();
            carried += so->Level();
            if (so->IsRealWorldResource && so->ResourcePrefab &&
                Player->CarriedObjectCount(static_cast<ResourceType>(k)) != so->Level()) {
                Failure = "frame " + std::to_string(W->FrameCount()) + ": kind " + std::to_string(k) + " counts " +
                          std::to_string(so->Level()) + " but carries " +
                          std::to_string(Player->CarriedObjectCount(static_cast<ResourceType>(k))) + " objects";
                return;
            }
        }
        const int inFlight = Player->UnitsInFlight() + Mill->UnitsInFlight();
        const int accounted = carried + inFlight + piles + Mill->ConvertedCount();
        if (accounted != made) {
            Failure = "frame " + std::to_string(W->FrameCount()) + ": made " + std::to_string(made) + ", accounted " +
                      std::to_string(accounted);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            W->Step(1.0f / 60.0f);
            Check();
        }
    }
    Vector3 Position() const { return Player->GetTransform().Position(); }
    // Drags the joystick toward (x, z) until the character is within `near` metres, then lets go.
    bool WalkTo(float x, float z, float near = 0.3f) {
        const Vector2 centre{540, 960};
        const float radius = 108;
        InputFrame press;
        press.PointerPressed = press.PointerHeld = true;
        press.PointerPosition = centre;
        Input.Push(press);
        Frames(1);
        bool arrived = false;
        for (int i = 0; i < 900 && !arrived; ++i) {
            const Vector3 p = Position();
            const Vector2 to{x - p.x, z - p.z};
            if (to.Magnitude() < near) {
                arrived = true;
                break;
            }
            const Vector2 dir = to.Normalized() * std::min(1.0f, to.Magnitude() / 0.5f + 0.3f);
            InputFrame hold;
            hold.PointerHeld = true;
            hold.PointerPosition = centre + Vector2{dir.x * radius, dir.y * radius};
            Input.Push(hold);
            Frames(1);
        }
        InputFrame release;
        release.PointerReleased = true;
        release.PointerPosition = centre;
        Input.Push(release);
        Frames(1);
        return arrived;
    }
};

class StationsScene : public ::testing::Test {
protected:
    TypeRegistry types;
    Testing::TempFolder folder;
    void SetUp() override { RegisterAllTypes(types); }
};

TEST_F(StationsScene, CollectConvertCollectAgainThenRestartKeepsThePile) {
    const auto saveFile = folder.Path() / "save.json";
    {
        Session s(types, saveFile);
        ASSERT_TRUE(s.Load());
        s.Frames(150);  // the wood grid fills (18 units, 0.12 s apart)
        ASSERT_EQ(s.WoodGrid->PileCount(), 18);

        // Wood until the carrying limit: 18 of 20.
        ASSERT_TRUE(s.WalkTo(-6, 5));
        s.Frames(90);
        EXPECT_EQ(s.Count(0), 18);
        s.Frames(30);
        EXPECT_EQ(s.Count(0), 18) << "no more while at the limit";

        // The mill takes six; each flies into it and converts once; the plank giver fills.
        ASSERT_TRUE(s.WalkTo(6, 5));
        s.Frames(240);
        EXPECT_EQ(s.Count(0), 12);
        EXPECT_EQ(s.Mill->ConvertedCount(), 6);
        EXPECT_EQ(s.Mill->PileCount(), 0);
        EXPECT_EQ(s.PlankOut->PileCount(), 6);

        // Planks collected.
        ASSERT_TRUE(s.WalkTo(6, 10));
        s.Frames(30);
        EXPECT_EQ(s.Count(2), 6);
        EXPECT_EQ(s.PlankOut->PileCount(), 0);
        ASSERT_TRUE(s.WalkTo(0, 0));
        s.Frames(10);
        EXPECT_EQ(s.Failure, "");
        EXPECT_EQ(s.Player->CarriedObjectCount(ResourceType::Type0), 12);
        EXPECT_EQ(s.Player->CarriedObjectCount(ResourceType::Type2), 6);
    }
    // Quit and restart: counts and pile come back.
    Session again(types, saveFile);
    ASSERT_TRUE(again.Load());
    again.Frames(2);
    EXPECT_EQ(again.Count(0), 12);
    EXPECT_EQ(again.Count(2), 6);
    EXPECT_EQ(again.Player->CarriedObjectCount(ResourceType::Type0), 12);
    EXPECT_EQ(again.Player->CarriedObjectCount(ResourceType::Type2), 6);
    EXPECT_EQ(again.Player->TotalCollectedCount(), 18);
}

}  // namespace
