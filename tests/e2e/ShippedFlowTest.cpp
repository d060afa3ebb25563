// The shipped scenes, headless: the splash opens the menu after 1.75 s of real time, the menu's
// play button opens the game, the level-flow label shows the level bound through a reference,
// and the camera shakes through the shake camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "camera/shake/CameraShake.h"
#include "framework/app/NetworkReachability.h"
#include "framework/app/SDKInitialize.h"
#include "framework/app/SceneFlow.h"
#include "framework/binding/RefValueText.h"
#include "framework/economy/LevelManager.h"
#include "gameplay/AllTypes.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

// Each test gets the whole project installed in a fresh world, with its stores in a temporary
// folder, and drives it by stepping frames by hand. SetUp registers the types and attaches input
// and stores before it installs the project, and the tests then load a scene by build index or
// from text. Steps last a sixtieth of a second unless told otherwise, so waits can be counted in
// frames. The stores are declared before the world and so are destroyed after it.
class ShippedFlow : public ::testing::Test {
protected:
    TypeRegistry types;  // outlives the world
    // Declared before the two stores because their paths are built from it. GoogleTest makes a new
    // fixture for each test, so a level number saved by one is not seen by the next.
    Testing::TempFolder folder;
    SaveStore saves{folder.Path() / "save.json"};
    PreferenceStore prefs{folder.Path() / "prefs.json"};
    World world;
    ScriptedInput input;
    std::shared_ptr<SceneLoader> loader;

    void SetUp() override {
        // A fixed answer keeps the outcome independent of the network of the machine that runs the
        // tests.
        Brindle::Scripts::Utilities::SetSystemRouteProbe([] { return true; });
        RegisterAllTypes(types);
        world.GetInput().SetSource(&input);
        world.SetSaves(&saves);
        world.SetPreferences(&prefs);
        std::vector<ContentProblem> problems;
        loader = InstallProject(world, types, std::string(ARCADE_SOURCE_DIR) + "/assets", problems);
        ASSERT_TRUE(loader) << (problems.empty() ? "" : problems.front().ToString());
    }
    // The probe is set through a free function rather than on the world, so it would outlast the
    // fixture if not reset here. GoogleTest runs this even when an assertion in SetUp fails.
    void TearDown() override { Brindle::Scripts::Utilities::SetSystemRouteProbe(nullptr); }

    // Build indices start at 0, so -1 cannot be mistaken for a scene.
    int Active() const { return world.ActiveScene() ? world.ActiveScene()->BuildIndex() : -1; }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    Text* TextNamed(const std::string& name) const {
        for (Text* t : world.FindAll<Text>()) {
            if (t->Owner().Name == name) return t;
        }
        return nullptr;
    }
};

TEST_F(ShippedFlow, TheSplashOpensTheMenuAfterOneAndThreeQuarterRealSeconds) {
    ASSERT_TRUE(world.LoadSceneNow(0));
    EXPECT_EQ(world.GetApplication().TargetFrameRate(), 60);
    double openedAt = -1;
    // The cap of 600 frames, 10 s of stepping, ends the loop if the splash never leaves; the
    // assertion on the active scene then fails.
    for (int i = 0; i < 600 && Active() == 0; ++i) {
        world.Step(1.0f / 60.0f);
        if (Active() != 0) openedAt = world.GetTime().RealTimeSinceStart();
    }
    ASSERT_EQ(Active(), 1);
    // The window is one frame wide: 1.75 s is 105 steps of 1/60 s, and the switch may show up to
    // one step later. The 1e-4 allows for rounding in the summed time.
    EXPECT_GE(openedAt, 1.75 - 1e-4);
    EXPECT_LT(openedAt, 1.75 + 1.0 / 60.0 + 1e-4);
    EXPECT_NE(Brindle::Scripts::Utilities::SDKInitialize::Instance(), nullptr) << "the start-up object survives";
    EXPECT_NE(TextNamed("Title"), nullptr);
}

TEST_F(ShippedFlow, TheMenusPlayButtonOpensTheGame) {
    ASSERT_TRUE(world.LoadSceneNow(1));
    Frames(2);
    // This takes the first button found, not one by name, so the test depends on the play button
    // coming first in the menu.
    auto* button = world.FindFirst<Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    Frames(1);
    EXPECT_EQ(Active(), 2);
}

TEST_F(ShippedFlow, TheLevelFlowLabelShowsTheLevelNumberBoundThroughAReference) {
    // The game's HUD shows the arcade level; the framework's level-flow label is a drop-in template.
    saves.SaveInt("CurrentLevel", 3);
    // The level number is saved before the label's scene exists, so the label already has 3 to
    // show when it comes up.
    Scene& scene = world.CreateScene("LevelLabel");
    ASSERT_TRUE(loader->LoadSceneText(
        R"({"objects": [{"id": 1, "name": "LevelProgress", "template": "templates/hud/LevelProgress.template.json"}]})",
        "label.scene.json", scene));
    Frames(2);
    Text* label = TextNamed("LevelProgress");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Level 3");
    // A finished level advances the number, and the label follows the reference.
    auto* flow = world.FindFirst<Brindle::Scripts::Manager::LevelManager>();
    ASSERT_NE(flow, nullptr);
    flow->TamberLevelCompletedEvent();
    // No frame is stepped after the event, so the label has to change within the call itself;
    // waiting for an update would fail here. The saved number moves from 3 to 4 in the same call.
    EXPECT_EQ(label->GetText(), "Level 4");
    EXPECT_EQ(saves.LoadInt("CurrentLevel", 0), 4);
}

TEST_F(ShippedFlow, TheShakeCameraShakesTheGameCamera) {
    ASSERT_TRUE(world.LoadSceneNow(2));
    // Kept short on purpose: the check below needs the rig still easing on the sixth frame, and a
    // longer wait could let it come to rest.
    Frames(5);
    Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    auto* caller = world.FindFirst<Brindle::Scripts::Utilities::CameraShakeCaller>();
    ASSERT_NE(caller, nullptr);
    const Quaternion calm = camera->GetTransform().Rotation();
    const Quaternion pivot = camera->GetTransform().Parent()->Rotation();
    EXPECT_LT(Quaternion::Angle(calm, pivot), 1e-3f) << "at rest the camera sits on its pivot";
    // While the rig eases towards its view the camera is on the pivot in the same frame (no lag).
    const Vector3 before = camera->GetTransform().Parent()->Position();
    Frames(1);
    // Without proof that the pivot moved in this frame, the distance check on the next line could
    // pass on a rig standing still.
    EXPECT_GT((camera->GetTransform().Parent()->Position() - before).Magnitude(), 1e-4f) << "the rig moves";
    EXPECT_LT((camera->GetTransform().Position() - camera->GetTransform().Parent()->Position()).Magnitude(), 1e-3f);
    caller->Shake();
    // The peak over 20 frames is kept because a single sample could catch the shake near zero.
    // Measuring against the parent leaves the rig's own easing out of the angle.
    float most = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        most = std::max(
            most, Quaternion::Angle(camera->GetTransform().Rotation(), camera->GetTransform().Parent()->Rotation()));
    }
    EXPECT_GT(most, 0.2f) << "degrees of shake";
    // One more second, 80 frames after the call in all, and the camera must be back on its pivot
    // with no leftover tilt.
    Frames(60);
    EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), camera->GetTransform().Parent()->Rotation()), 1e-3f);
}

}  // namespace
