// The developer overlay's inspector on the shipped game scene (a copy of the content): fields read
// as the scene file writes them, edits go through the registry's checks, and "save scene" writes
// the file as loaded with only the edits, whatever the game has done since: a file that loads back
// with the edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Autoplay.h"
#include "DevOverlay.h"
#include "GameContent.h"
#include "editor/EntryLocation.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelRenderer.h"
#include "platform/scene/ContentChecks.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

using namespace Arcade;
using namespace Engine;

namespace {

SceneObject* FindObject(World& world, const std::string& name) {
    SceneObject* found = nullptr;
    world.VisitObjects([&](SceneObject& o) {
        if (o.Name != name) return true;
        found = &o;
        return false;
    });
    return found;
}

Component* FindComponent(const TypeRegistry& types, SceneObject& o, const std::string& type) {
    for (Component* c : o.GetComponents<Component>()) {
        const TypeInfo* info = types.TypeOf(*c);
        if (info && info->Name == type) return c;
    }
    return nullptr;
}

Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

// A copy of the shipped assets in a temporary folder, with the game scene installed and the bot
// at the joystick.
struct PlayedGame {
    Testing::TempFolder Folder;
    std::filesystem::path Assets = Folder.Path() / "assets";
    GameContent Content;
    World GameWorld;
    AutoplayInput Bot;
    Json Loaded;

    bool Start() {
        std::filesystem::copy(std::filesystem::path(ARCADE_SOURCE_DIR) / "assets", Assets,
                              std::filesystem::copy_options::recursive);
        Loaded = ReadJson(Assets / "scenes/Game.scene.json");
        if (!Content.Install(GameWorld, Assets, "Game")) return false;
        GameWorld.GetInput().SetSource(&Bot);
        return true;
    }
    void Play(int frames) {
        for (int f = 0; f < frames; ++f) GameWorld.Step(1.0f / 60.0f);
    }
    Scene& GameScene() { return *FindObject(GameWorld, "Player")->GetScene(); }
};

}  // namespace

TEST(DevOverlay, EditsRegisteredFieldsAndSavesTheSceneThroughTheWriter) {
    Testing::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(std::filesystem::path(ARCADE_SOURCE_DIR) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    GameContent content;
    float edited = 0.0f;
    {
        World world;
        ASSERT_TRUE(content.Install(world, assets, "Game"));
        DevOverlay overlay(content.Types(), content.Loader());
        SceneObject* player = FindObject(world, "Player");
        ASSERT_NE(player, nullptr);
        overlay.Select(player);
        EXPECT_EQ(overlay.Selected(), player);

        Component* motor = FindComponent(content.Types(), *player, "PlayerMotor");
        ASSERT_NE(motor, nullptr);
        const Json speed = overlay.FieldValue(*motor, "MoveSpeed");
        ASSERT_TRUE(speed.is_number()) << speed.dump();
        edited = speed.get<float>() + 17.5f;
        EXPECT_TRUE(overlay.SetFieldValue(*motor, "MoveSpeed", edited)) << overlay.LastProblems().size();
        EXPECT_FLOAT_EQ(overlay.FieldValue(*motor, "MoveSpeed").get<float>(), edited);

        // References read as paths and go back the same way.
        SceneObject* model = FindObject(world, "Model");
        ASSERT_NE(model, nullptr);
        Component* renderer = FindComponent(content.Types(), *model, "ModelRenderer");
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(overlay.FieldValue(*renderer, "Model"), Json("models/Character.asset.json"));
        EXPECT_TRUE(overlay.SetFieldValue(*renderer, "Model", "models/Crate.asset.json"));
        EXPECT_EQ(static_cast<ModelRenderer*>(renderer)->ModelAsset->Name, "CrateModel");
        EXPECT_TRUE(overlay.SetFieldValue(*renderer, "Model", "models/Character.asset.json"));

        // Wrong values are refused with a reason and change nothing.
        Component* camera = nullptr;
        world.VisitObjects([&](SceneObject& o) {
            if (!camera) camera = FindComponent(content.Types(), o, "Camera");
            return camera == nullptr;
        });
        ASSERT_NE(camera, nullptr);
        const float fov = static_cast<Camera*>(camera)->FieldOfView;
        const struct {
            Component* Target;
            const char* Field;
            Json Value;
        } bad[] = {
            {camera, "FieldOfView", "wide"},                // not a number
            {motor, "MoveSpeed", "fast"},                   // not a number
            {motor, "NoSuchField", 1},                      // not registered
            {renderer, "Model", "models/None.asset.json"},  // no such file
        };
        for (const auto& b : bad) {
            EXPECT_FALSE(overlay.SetFieldValue(*b.Target, b.Field, b.Value)) << b.Field << " = " << b.Value.dump();
            EXPECT_FALSE(overlay.LastProblems().empty()) << b.Field;
        }
        EXPECT_EQ(static_cast<Camera*>(camera)->FieldOfView, fov);
        // A designer's range is advice, as in content files: the value is taken.
        EXPECT_TRUE(overlay.SetFieldValue(*camera, "FieldOfView", 150.0));
        EXPECT_EQ(static_cast<Camera*>(camera)->FieldOfView, 150.0f);
        ASSERT_TRUE(overlay.SetFieldValue(*camera, "FieldOfView", fov));
        EXPECT_FLOAT_EQ(overlay.FieldValue(*motor, "MoveSpeed").get<float>(), edited);

        std::string message;
        ASSERT_TRUE(overlay.SaveScene(*player->GetScene(), message)) << message;
        EXPECT_NE(message.find("scenes/Game.scene.json"), std::string::npos) << message;
    }
    // The saved file loads with the edit.
    GameContent again;
    World world;
    ASSERT_TRUE(again.Install(world, assets, "Game"));
    SceneObject* player = FindObject(world, "Player");
    ASSERT_NE(player, nullptr);
    DevOverlay overlay(again.Types(), again.Loader());
    Component* motor = FindComponent(again.Types(), *player, "PlayerMotor");
    ASSERT_NE(motor, nullptr);
    EXPECT_FLOAT_EQ(overlay.FieldValue(*motor, "MoveSpeed").get<float>(), edited);
}

// Saving writes the loaded file plus the overlay's edits, never the running game: right after
// loading the file comes out the same, and after the bot has played (the level spawned, icons
// pooled, the player moved, the camera turned) it differs from the loaded one by the edit alone.
TEST(DevOverlay, SavingWritesTheLoadedSceneWithTheEditsOnly) {
    PlayedGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.Loaded.is_object());
    DevOverlay overlay(game.Content.Types(), game.Content.Loader());
    std::string message;
    ASSERT_TRUE(overlay.SaveSceneAs(game.GameScene(), "scenes/Fresh.scene.json", message)) << message;
    EXPECT_EQ(ReadJson(game.Assets / "scenes/Fresh.scene.json"), game.Loaded);

    SceneObject* player = FindObject(game.GameWorld, "Player");
    ASSERT_NE(player, nullptr);
    const Vector3 spawn = player->GetTransform().Position();
    size_t objectsAtLoad = 0;
    game.GameWorld.VisitObjects([&](SceneObject&) { return ++objectsAtLoad, true; });
    game.Play(900);
    size_t objectsInPlay = 0;
    game.GameWorld.VisitObjects([&](SceneObject&) { return ++objectsInPlay, true; });
    // The run has changed the world in the ways an old save wrote into the file.
    ASSERT_GT(objectsInPlay, objectsAtLoad);
    ASSERT_NE(player->GetTransform().Position(), spawn);

    Component* motor = FindComponent(game.Content.Types(), *player, "PlayerMotor");
    ASSERT_NE(motor, nullptr);
    const float speed = overlay.FieldValue(*motor, "MoveSpeed").get<float>() + 1.25f;
    ASSERT_TRUE(overlay.SetFieldValue(*motor, "MoveSpeed", speed));
    EXPECT_EQ(overlay.SaveNote(), "");
    ASSERT_TRUE(overlay.SaveSceneAs(game.GameScene(), "scenes/Played.scene.json", message)) << message;
    const Json saved = ReadJson(game.Assets / "scenes/Played.scene.json");
    const Json patch = Json::diff(game.Loaded, saved);
    ASSERT_EQ(patch.size(), 1u) << patch.dump(1);
    const std::string at = patch[0]["path"].get<std::string>();
    EXPECT_EQ(at.substr(at.size() - std::string("/MoveSpeed").size()), "/MoveSpeed") << at;
    EXPECT_FLOAT_EQ(patch[0]["value"].get<float>(), speed);

    // The project's own file is written the same way, and the game loads it with the edit.
    ASSERT_TRUE(overlay.SaveScene(game.GameScene(), message)) << message;
    EXPECT_EQ(ReadJson(game.Assets / "scenes/Game.scene.json"), saved);
    GameContent again;
    World world;
    ASSERT_TRUE(again.Install(world, game.Assets, "Game"));
    DevOverlay reloaded(again.Types(), again.Loader());
    Component* reloadedMotor = FindComponent(again.Types(), *FindObject(world, "Player"), "PlayerMotor");
    ASSERT_NE(reloadedMotor, nullptr);
    EXPECT_FLOAT_EQ(reloaded.FieldValue(*reloadedMotor, "MoveSpeed").get<float>(), speed);
}

// Each kind of edit lands where the file says it: an object's own entry, or the overrides of the
// template instance it belongs to; edits of objects made at run time change the game and are not
// saved, with the reason.
TEST(DevOverlay, EditsAreSavedWhereTheFileHoldsThem) {
    PlayedGame game;
    ASSERT_TRUE(game.Start());
    std::set<uint64_t> loaded;
    game.GameWorld.VisitObjects([&](SceneObject& o) { return loaded.insert(o.InstanceId()), true; });
    game.Play(900);
    DevOverlay overlay(game.Content.Types(), game.Content.Loader());
    const TypeRegistry& types = game.Content.Types();
    std::string message;

    // Objects made at run time (the level, pooled icons): the game changes, the file does not.
    size_t madeAtRunTime = 0;
    game.GameWorld.VisitObjects([&](SceneObject& o) {
        if (loaded.count(o.InstanceId()) || o.GetScene() != &game.GameScene()) return true;
        ++madeAtRunTime;
        overlay.SetActive(o, o.ActiveSelf());
        EXPECT_NE(overlay.SaveNote().find("made at run time"), std::string::npos)
            << o.Name << ": " << overlay.SaveNote();
        overlay.SetLocalPosition(o, o.GetTransform().LocalPosition() + Vector3{0.0f, 1.0f, 0.0f});
        EXPECT_NE(overlay.SaveNote().find("not saved"), std::string::npos) << o.Name;
        return true;
    });
    EXPECT_GT(madeAtRunTime, 0u);
    ASSERT_TRUE(overlay.SaveSceneAs(game.GameScene(), "scenes/RunTime.scene.json", message)) << message;
    EXPECT_EQ(ReadJson(game.Assets / "scenes/RunTime.scene.json"), game.Loaded);

    // Each edit lands at its place in the file (and no other change does).
    SceneObject* player = FindObject(game.GameWorld, "Player");
    SceneObject* upgrade = FindObject(game.GameWorld, "HarvestUpgrade");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(upgrade, nullptr);
    SceneObject* iconBack = &upgrade->GetTransform().Find("IconBack")->Owner();
    SceneObject* costPill = &upgrade->GetTransform().Find("CostPill")->Owner();
    const Json blue = Json::array({0, 0, 1, 1});
    overlay.SetLocalPosition(*player, {1.5f, 0.0f, -2.0f});
    EXPECT_EQ(overlay.SaveNote(), "");
    ASSERT_TRUE(overlay.SetFieldValue(*FindComponent(types, *iconBack, "UIGradient"), "LinearColor1", blue));
    EXPECT_EQ(overlay.SaveNote(), "");
    const Json blueShown = overlay.FieldValue(*FindComponent(types, *iconBack, "UIGradient"), "LinearColor1");
    overlay.SetActive(*costPill, false);
    EXPECT_EQ(overlay.SaveNote(), "");
    overlay.SetEnabled(*FindComponent(types, *upgrade, "Image"), false);
    EXPECT_EQ(overlay.SaveNote(), "");
    // An object inside an instance is placed by its template: not saved, with the reason.
    overlay.SetLocalPosition(*costPill, {3.0f, 3.0f, 0.0f});
    EXPECT_NE(overlay.SaveNote().find("template"), std::string::npos) << overlay.SaveNote();

    ASSERT_TRUE(overlay.SaveScene(game.GameScene(), message)) << message;
    const Json saved = ReadJson(game.Assets / "scenes/Game.scene.json");
    std::set<std::string> changed;
    for (const Json& op : Json::diff(game.Loaded, saved)) changed.insert(op["path"].get<std::string>());
    auto ends = [&](const std::string& tail) {
        return std::any_of(changed.begin(), changed.end(), [&](const std::string& p) {
            return p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0;
        });
    };
    EXPECT_TRUE(ends("/transform/position/0") || ends("/transform/position")) << Json(changed).dump(1);
    EXPECT_TRUE(ends("/overrides/IconBack/UIGradient/LinearColor1")) << Json(changed).dump(1);
    EXPECT_TRUE(ends("/overrides/CostPill")) << Json(changed).dump(1);
    EXPECT_TRUE(ends("/overrides//Image")) << Json(changed).dump(1);

    // The file loads back with every saved edit.
    GameContent again;
    World world;
    ASSERT_TRUE(again.Install(world, game.Assets, "Game"));
    SceneObject* reloadedPlayer = FindObject(world, "Player");
    SceneObject* reloadedUpgrade = FindObject(world, "HarvestUpgrade");
    ASSERT_NE(reloadedPlayer, nullptr);
    ASSERT_NE(reloadedUpgrade, nullptr);
    EXPECT_EQ(reloadedPlayer->GetTransform().LocalPosition(), (Vector3{1.5f, 0.0f, -2.0f}));
    SceneObject& reloadedIcon = reloadedUpgrade->GetTransform().Find("IconBack")->Owner();
    DevOverlay reader(again.Types(), again.Loader());
    EXPECT_EQ(reader.FieldValue(*FindComponent(again.Types(), reloadedIcon, "UIGradient"), "LinearColor1"), blueShown);
    EXPECT_FALSE(reloadedUpgrade->GetTransform().Find("CostPill")->Owner().ActiveSelf());
    EXPECT_FALSE(FindComponent(again.Types(), *reloadedUpgrade, "Image")->Enabled());
}

// The content check tells a scene that holds a running game (written whole by the scene writer
// after play, as saving once did) from the shipped one: the spawned level is named.
TEST(DevOverlay, ValidateFlagsALevelSavedIntoTheScene) {
    PlayedGame game;
    ASSERT_TRUE(game.Start());
    game.Play(900);
    SceneLoader& loader = *game.Content.Loader();
    const Json running = loader.SaveScene(game.GameScene());
    ASSERT_EQ(loader.ProblemCount(), 0u) << loader.Problems().front().ToString();
    ASSERT_TRUE(loader.WriteFile("scenes/Running.scene.json", running));

    std::ostringstream shipped, played;
    EXPECT_EQ(CheckContentFiles({(game.Assets / "scenes/Game.scene.json").string()}, "", false, shipped,
                                game.Content.Types()),
              0)
        << shipped.str();
    EXPECT_EQ(CheckContentFiles({(game.Assets / "scenes/Running.scene.json").string()}, "", false, played,
                                game.Content.Types()),
              1);
    EXPECT_NE(played.str().find("\"GameLevel1\" under the level manager's object"), std::string::npos) << played.str();
}

// The first override of an instance whose entry has none yet is saved (its root's path is ""),
// and reads back.
TEST(DevOverlay, TheFirstOverrideOfAnInstanceIsSaved) {
    PlayedGame game;
    ASSERT_TRUE(game.Start());
    const Json* shipped = FindEntry(game.Loaded, 380);
    ASSERT_NE(shipped, nullptr);
    ASSERT_FALSE(shipped->contains("overrides"));  // the case: no overrides in the entry yet
    SceneObject* effects = FindObject(game.GameWorld, "ScreenEffects");
    ASSERT_NE(effects, nullptr);
    Component* canvas = FindComponent(game.Content.Types(), *effects, "Canvas");
    ASSERT_NE(canvas, nullptr);
    DevOverlay overlay(game.Content.Types(), game.Content.Loader());
    ASSERT_TRUE(overlay.SetFieldValue(*canvas, "SortOrder", 77));
    EXPECT_EQ(overlay.SaveNote(), "");
    std::string message;
    ASSERT_TRUE(overlay.SaveScene(game.GameScene(), message)) << message;
    const Json saved = ReadJson(game.Assets / "scenes/Game.scene.json");
    const Json* entry = FindEntry(saved, 380);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)["overrides"][""]["Canvas"]["SortOrder"], 77) << entry->dump();
}
