// The camera types as content files see them: a rig and its behaviour assets loaded from files,
// flags written by name, bounds and set-up checks.
#include "camera/CameraTypes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "camera/PlayerStateChannel.h"
#include "camera/SmoothCamera.h"
#include "camera/behaviours/FollowCameraProAxis.h"
#include "camera/behaviours/SimpleFollow.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/SceneLoader.h"
#include "support/TestWorld.h"

namespace {

// Each test writes JSON files into its own temporary folder and reads them back through a
// SceneLoader that resolves paths against that folder. The registry decides which type names those
// files may use, and loaded scenes live in the fixture's headless world.
class CameraContent : public ::testing::Test {
protected:
    // The engine's and the camera's types: what a camera rig's files may name.
    CameraContent() {
        // Members are built before this body runs, so the loader is handed the registry while it
        // is still empty. The types must be registered here, before a test loads anything.
        Engine::RegisterBuiltinTypes(types);
        RegisterCameraTypes(types);
    }

    void Write(const std::string& rel, const std::string& text) {
        const auto path = folder.Path() / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Joins the loader's problems into one text, streamed into assertions so that a failed load
    // says why.
    std::string Problems() const {
        std::string out;
        for (const auto& p : loader.Problems()) out += p.ToString() + "\n";
        return out;
    }

    Testing::TempFolder folder;
    Engine::TypeRegistry types;
    Testing::TestWorld world;
    // Declared last because its initialiser uses the folder, the registry and the world.
    Engine::SceneLoader loader{world.World(), types, folder.Path()};
};

TEST_F(CameraContent, RigWithStateTableLoadsAndSwitchesOnPlayerState) {
    Write("camera/Menu.asset.json",
          R"({"type": "SimpleFollow", "fields": {"followSpeed": 2, "posOffset": [0, 4, -8]}})");
    Write(
        "camera/Run.asset.json",
        R"({"type": "FollowCameraProAxis", "fields": {"_axis": "X, Z", "lookOffset": [30, 0, 0], "changeFOV": true}})");
    // The pivot is given by object id, and object 3 appears only later, as a child of the rig, so
    // references must also resolve forwards.
    Write("scenes/Rig.scene.json", R"({"objects": [
        {"id": 1, "name": "Player", "tag": "Player"},
        {"id": 2, "name": "Rig", "components": [{"type": "SmoothCamera", "fields": {
            "updateType": "LateUpdate", "pivot": 3, "targetTag": "Player",
            "cameraStates": [{"cameraState": "camera/Menu.asset.json", "gameState": "MainMenu"},
                             {"cameraState": "camera/Run.asset.json", "gameState": "Running"}],
            "cameraState": "camera/Menu.asset.json"}}],
         "children": [{"id": 3, "name": "Pivot"}]}]})");
    Engine::Scene& scene = world.World().CreateScene("Rig");
    ASSERT_TRUE(loader.LoadScene("scenes/Rig.scene.json", scene)) << Problems();

    auto* rig = world.World().FindFirst<SmoothCamera>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->updateType, SmoothCamera::UpdateType::LateUpdate);
    ASSERT_EQ(rig->cameraStates.size(), 2u);
    // The rig refers to the base type; the cast proves that the type name in the asset file chose
    // the concrete class.
    auto* menu = dynamic_cast<SimpleFollow*>(rig->cameraState.Get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->followSpeed, 2.0f);
    EXPECT_EQ(menu->PosOffset(), (Engine::Vector3{0, 4, -8}));
    auto* run = dynamic_cast<FollowCameraProAxis*>(rig->cameraStates[1].cameraState.Get());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetAxis(), FollowCameraProAxis::AxisMask::X | FollowCameraProAxis::AxisMask::Z);
    EXPECT_TRUE(run->changeFOV);

    // The first frame starts the rig, which finds its target by tag and begins listening to the
    // channel. A state raised before this step would not reach it.
    world.Step();
    EXPECT_EQ(rig->target.Get(), &world.World().FindWithTag("Player")->GetTransform());
    PlayerStateChannel::Changed.Invoke(PlayerState::Running);  // as the player's movement raises it
    // Compares pointers: the switch hands over the very instance held by the table row, not a
    // copy.
    EXPECT_EQ(rig->cameraState.Get(), run);

    // The mask is written back by name.
    const Engine::Json saved = loader.SaveAsset(*run);
    EXPECT_EQ(saved["fields"]["_axis"], "X, Z");
}

// A tunable's range is the designer's slider: a value outside it loads, with a warning.
TEST_F(CameraContent, OutOfRangeTunablesLoadWithAWarning) {
    // Both values lie outside their ranges. The asset must still load, and each field must be
    // named in a warning.
    Write("camera/Wide.asset.json", R"({"type": "FollowCamera", "fields": {"fOVChangeSpeed": 9, "lookSpeed": 0}})");
    EXPECT_NE(loader.LoadAsset("camera/Wide.asset.json"), nullptr) << Problems();
    std::string warnings;
    for (const auto& w : loader.Warnings()) warnings += w.ToString() + "\n";
    EXPECT_NE(warnings.find("fOVChangeSpeed"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("lookSpeed"), std::string::npos) << warnings;
}

TEST_F(CameraContent, RigSetUpCheckNamesWhatIsMissing) {
    const Engine::TypeInfo* info = types.Find<SmoothCamera>();
    ASSERT_NE(info, nullptr);
    // Without this check an empty validator list would make the loop below do nothing.
    ASSERT_FALSE(info->Validators.empty());
    SmoothCamera bare;
    // With the player search off nothing would fill in the target, so the empty target is reported
    // too.
    bare.autoFindPlayer = false;
    Engine::AuthoringContext ctx;
    for (const auto& check : info->Validators) check(Engine::TypeInfo::InstancePtr(bare), ctx);
    // Asserts the count because the lines below index into the list, and they also fix the order
    // of the reports.
    ASSERT_EQ(ctx.Problems().size(), 3u);
    EXPECT_NE(ctx.Problems()[0].find("cameraState"), std::string::npos);
    EXPECT_NE(ctx.Problems()[1].find("pivot"), std::string::npos);
    EXPECT_NE(ctx.Problems()[2].find("target"), std::string::npos);
}

}  // namespace
