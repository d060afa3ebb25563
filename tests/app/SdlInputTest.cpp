/*
 * Feeds hand-made SDL events to SdlInput and checks the InputFrame that comes out, without opening
 * a window. Events go in through Handle and show up at the next Poll, which gets the last frame as
 * well as the one to fill. Presses last for one polled frame while held state carries on, so the
 * number of Poll calls between events matters in each test.
 */
#include <gtest/gtest.h>

#include "SdlInput.h"

using namespace Engine;

namespace {

// A 100 x 200 point window drawn at 200 x 400 pixels (a 2x display).
class SdlInputEvents : public ::testing::Test {
protected:
    Arcade::SdlInput input;
    InputFrame frame, previous;

    // The first pair is the window in points, the second the drawing surface in pixels. Both axes
    // scale by 2 here.
    void SetUp() override { input.SetSizes(100, 200, 200, 400); }
    void Poll() {
        // The copy comes first, because Poll overwrites frame and needs the state before it.
        previous = frame;
        input.Poll(frame, previous);
    }
    // SDL_Event is a union: motion and button events keep x and y in different members, so the
    // type decides which one is filled.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not in points as for the
    // mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlInputEvents, MouseButtonZeroIsThePointerInPixelsFromTheBottomLeft) {
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Poll();
    EXPECT_TRUE(frame.PointerPressed);
    EXPECT_TRUE(frame.PointerHeld);
    // x is 10 * 2 = 20. y is 20 * 2 = 40 from the top, so 400 - 40 = 360 from the bottom.
    EXPECT_EQ(frame.PointerPosition, (Vector2{20, 360}));
    EXPECT_EQ(frame.ScreenSize, (Vector2{200, 400}));
    input.Handle(Mouse(SDL_MOUSEMOTION, 50, 100));
    Poll();
    EXPECT_FALSE(frame.PointerPressed) << "a press shows for one frame";
    EXPECT_TRUE(frame.PointerHeld);
    EXPECT_EQ(frame.PointerPosition, (Vector2{100, 200}));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 50, 100));
    Poll();
    EXPECT_TRUE(frame.PointerReleased);
    EXPECT_FALSE(frame.PointerHeld);
}

TEST_F(SdlInputEvents, FirstFingerDrivesThePointerAndOthersAreIgnored) {
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Poll();
    EXPECT_TRUE(frame.PointerPressed);
    // 0.5 * 200 = 100, and 400 - 0.25 * 400 = 300.
    EXPECT_EQ(frame.PointerPosition, (Vector2{100, 300}));
    input.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
    input.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    Poll();
    EXPECT_TRUE(frame.PointerHeld) << "the second finger's release does not end the press";
    EXPECT_EQ(frame.PointerPosition, (Vector2{100, 300}));
    input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Poll();
    EXPECT_TRUE(frame.PointerReleased);
    EXPECT_EQ(frame.PointerPosition, (Vector2{100, 200}));
}

TEST_F(SdlInputEvents, KeysAndQuit) {
    EXPECT_EQ(Arcade::SdlInput::Translate(SDLK_a), KeyCode::A);
    EXPECT_EQ(Arcade::SdlInput::Translate(SDLK_SPACE), KeyCode::Space);
    EXPECT_EQ(Arcade::SdlInput::Translate(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(Arcade::SdlInput::Translate(SDLK_F3), KeyCode::F3);
    EXPECT_EQ(Arcade::SdlInput::Translate(SDLK_PRINTSCREEN), KeyCode::None);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_c;
    input.Handle(down);
    Poll();
    EXPECT_TRUE(frame.KeysPressed.test(static_cast<size_t>(KeyCode::C)));
    // No key-up was sent, so a second Poll ends the press but keeps the key held.
    Poll();
    EXPECT_FALSE(frame.KeysPressed.test(static_cast<size_t>(KeyCode::C)));
    EXPECT_TRUE(frame.KeysHeld.test(static_cast<size_t>(KeyCode::C)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    Poll();
    EXPECT_TRUE(frame.QuitRequested);
}

}  // namespace
