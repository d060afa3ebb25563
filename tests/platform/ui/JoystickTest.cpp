/*
 * Feeds scripted presses, holds and releases to a Joystick and checks the axes it reports. The
 * point where a press lands becomes the centre, and the axes are the pointer's offset from it
 * divided by the radius, limited to length 1. A drag therefore needs a press and a step before any
 * hold. The result is also written to the world's input, where the first test reads it back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"

using namespace Engine;

namespace {

class JoystickDrag : public ::testing::Test {
protected:
    Testing::UiWorld ui;
    Joystick* stick = nullptr;
    float radius = 0;  // 0.1 x 1080 = 108 px

    void SetUp() override {
        ui.tw.Create("EventSystem").AddComponent<EventSystem>();
        stick = &ui.tw.Create("Joystick").AddComponent<Joystick>();
        ui.tw.Step();
        radius = stick->RadiusPixels();
    }

    // Plays one frame with the pointer down at `at` but no new press, so it moves a drag already
    // begun and does not start one.
    void Hold(Vector2 at) {
        InputFrame f;
        f.PointerHeld = true;
        f.PointerPosition = at;
        ui.tw.Input().Push(f);
        ui.tw.Step();
    }
};

TEST_F(JoystickDrag, AxesFollowTheDragClampedAndReturnToZero) {
    ASSERT_NEAR(radius, 108.0f, 1e-3f);
    const Vector2 start{700, 400};  // anywhere on the screen
    ui.tw.Input().PushPointerDown(start);
    ui.tw.Step();
    EXPECT_TRUE(stick->IsDragging());
    EXPECT_EQ(stick->Direction(), Vector2::Zero());

    struct Step {
        Vector2 Offset;
        Vector2 Axes;
    };
    // Offsets count from the press point, not from the step before: 54 / 108 gives 0.5, and (300,
    // 300), about 424 long, is scaled back to length 1.
    const Step steps[] = {
        {{54, 0}, {0.5f, 0}},                      // half way right
        {{0, -108}, {0, -1}},                      // full down
        {{500, 0}, {1, 0}},                        // far past the rim: limited to 1
        {{300, 300}, {0.70710678f, 0.70710678f}},  // diagonal: length 1, not 1 per axis
    };
    for (const Step& s : steps) {
        Hold(start + s.Offset);
        EXPECT_NEAR(stick->Horizontal(), s.Axes.x, 1e-4f);
        EXPECT_NEAR(stick->Vertical(), s.Axes.y, 1e-4f);
        EXPECT_NEAR(ui.tw.World().GetInput().Joystick().x, s.Axes.x, 1e-4f) << "written into Input";
        EXPECT_NEAR(ui.tw.World().GetInput().Joystick().y, s.Axes.y, 1e-4f);
    }
    // Released far from the centre, so the zeros below come from the release and not from the
    // pointer's position.
    ui.tw.Input().PushPointerUp(start + Vector2{300, 300});
    ui.tw.Step();
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
    EXPECT_EQ(ui.tw.World().GetInput().Joystick(), Vector2::Zero());
}

TEST_F(JoystickDrag, PressOnBlockingUiDoesNotStartADrag) {
    ui.Rect("Button", {0, 0}, {0, 0}, {200, 200}, {200, 200}).Owner().AddComponent<Image>();
    ui.tw.Input().PushPointerDown({200, 200});
    ui.tw.Step();
    // 100 pixels from the press, which would read about 0.93 had a drag begun.
    Hold({300, 200});
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    stick->IgnoreUiPresses = false;
    // The pointer is still held from the blocked press, so it is released and pressed again under
    // the new setting.
    ui.tw.Input().PushPointerUp({300, 200});
    ui.tw.Input().PushPointerDown({200, 200});
    ui.tw.Step(2);
    Hold({254, 200});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

// No pointer input is queued here, so the stick reports the scripted value instead of zero.
TEST_F(JoystickDrag, WithoutADragTheScriptedStickPassesThrough) {
    ui.tw.Input().PushJoystick({0.25f, -0.5f}, 2);
    ui.tw.Step(2);
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_NEAR(stick->Horizontal(), 0.25f, 1e-6f);
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-6f);
}

TEST_F(JoystickDrag, DeadZoneReadsZero) {
    stick->DeadZone = 0.2f;
    ui.tw.Input().PushPointerDown({500, 500});
    ui.tw.Step();
    Hold({510, 500});  // 0.09 of the radius
    EXPECT_EQ(stick->Direction(), Vector2::Zero());
    // Past the dead zone the value is not rescaled: 54 / 108 stays 0.5 with a zone of 0.2.
    Hold({554, 500});
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

}  // namespace
