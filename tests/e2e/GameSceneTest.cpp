// The shipped game scene, headless: the first touch switches to the game view, a dragged joystick
// walks the character along +z and then +x with the headings of the stick, the camera follows,
// and walking into the camera switch zone changes to the area view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "camera/SmoothCamera.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/resources/ArcadeManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "support/ShippedScene.h"

using namespace Engine;

namespace {

class GameScene : public Testing::ShippedScene {
protected:
    SceneObject* player = nullptr;
    SmoothCamera* rig = nullptr;
    const Vector2 centre{540, 960};
    const float radius = 108;  // the joystick's radius on a 1080-wide screen

    void SetUp() override {
        Open("Game");
        if (HasFatalFailure()) return;
        player = world.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        rig = world.FindFirst<SmoothCamera>();
        ASSERT_NE(rig, nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // Press at the centre, then hold the drag `offset` pixels away for `frames` frames.
    void Drag(Vector2 offset, int frames) {
        InputFrame press;
        press.PointerPressed = press.PointerHeld = true;
        press.PointerPosition = centre;
        input.Push(press);
        InputFrame hold;
        hold.PointerHeld = true;
        hold.PointerPosition = centre + offset;
        for (int i = 0; i < frames; ++i) input.Push(hold);
        Frames(frames + 1);
        InputFrame release;
        release.PointerReleased = true;
        release.PointerPosition = centre + offset;
        input.Push(release);
        Frames(1);
    }
    float Heading() const {
        const Vector3 f = player->GetTransform().Forward();
        return std::atan2(f.x, f.z) * Engine::RadToDeg;
    }
    std::string ViewName() const { return rig->cameraState ? rig->cameraState->Name : std::string(); }
};

}  // namespace

TEST_F(GameScene, LoadsWithTheOpeningViewAndTheCounters) {
    Frames(30);
    EXPECT_EQ(ViewName(), "OpeningView");
    auto* manager = world.FindFirst<ArcadeManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->ResourceTexts.size(), 5u);
    for (auto& text : manager->ResourceTexts) {
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetText(), "0");
    }
    // The character stands on the ground.
    EXPECT_NEAR(player->GetTransform().Position().y, 1.0f, 0.1f);
}

TEST_F(GameScene, FirstTouchThenJoystickWalksAlongZThenX) {
    Frames(20);
    input.PushPointerDown(centre);
    input.PushPointerUp(centre);
    Frames(2);
    EXPECT_EQ(ViewName(), "GameplayView");

    const Vector3 start = player->GetTransform().Position();
    Drag({0, radius}, 90);  // stick straight up: world +z
    const Vector3 afterUp = player->GetTransform().Position();
    EXPECT_NEAR(Heading(), 0.0f, 1.0f);
    EXPECT_GT(afterUp.z - start.z, 5.0f);
    EXPECT_NEAR(afterUp.x, start.x, 0.2f);

    // The camera follows: the rig is near the character and the camera looks at it.
    Frames(60);
    const Vector3 rigPos = rig->GetTransform().Position();
    EXPECT_LT(Vector3::Distance({rigPos.x, 0, rigPos.z}, {afterUp.x, 0, afterUp.z}), 1.5f);
    Camera* cam = Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    const Vector3 toPlayer = (player->GetTransform().Position() - cam->GetTransform().Position()).Normalized();
    EXPECT_GT(Vector3::Dot(cam->GetTransform().Forward(), toPlayer), 0.9f);

    Drag({radius, 0}, 150);  // stick right: world +x, through the camera switch zone
    const Vector3 afterRight = player->GetTransform().Position();
    EXPECT_NEAR(Engine::DeltaAngle(Heading(), 90.0f), 0.0f, 1.0f);
    EXPECT_GT(afterRight.x - afterUp.x, 8.0f);
    EXPECT_EQ(ViewName(), "AreaView") << "walking into the zone switches to the area view";

    // Released: the character stops being driven.
    Frames(30);
    const Vector3 rest = player->GetTransform().Position();
    Frames(30);
    EXPECT_LT(Vector3::Distance(rest, player->GetTransform().Position()), 0.5f);
}

TEST_F(GameScene, DiagonalStickHeadsMinus45) {
    Frames(5);
    Drag({-radius * 0.7071f, radius * 0.7071f}, 60);
    EXPECT_NEAR(Heading(), -45.0f, 1.5f);
}
