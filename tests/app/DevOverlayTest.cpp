// The developer overlay's inspector on the shipped game scene (a copy of the content): fields read
// as the scene file writes them, edits go through the registry's checks, and "save scene" writes a
// file that loads back with the edit.
#include <gtest/gtest.h>

#include <filesystem>

#include "DevOverlay.h"
#include "GameContent.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelRenderer.h"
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

        // A scene the writer cannot hold whole (an object of a template instance renamed: the
        // instance's overrides cannot name it) is refused, and the file keeps what it held.
        SceneObject* flash = FindObject(world, "ScreenFlash");
        ASSERT_NE(flash, nullptr);
        const std::filesystem::path file = assets / "scenes/Game.scene.json";
        const auto before = std::filesystem::last_write_time(file);
        flash->Name = "Flash";
        std::string message;
        EXPECT_FALSE(overlay.SaveScene(*player->GetScene(), message));
        EXPECT_NE(message.find("not saved"), std::string::npos) << message;
        EXPECT_EQ(std::filesystem::last_write_time(file), before);
        flash->Name = "ScreenFlash";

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
