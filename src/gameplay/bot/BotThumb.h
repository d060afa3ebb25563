#pragma once
// The bot's thumb: an input source that plays the game with the player bot. On a menu it taps
// the button that opens the game scene, on a level-complete screen its Continue. Once the bot
// sees a level it taps once (the first touch switches the camera to the game view); then, as a
// thumb on the on-screen joystick would, it presses in the lower part of the screen when the bot
// wants to move (where a player's thumb rests, so the stick's ring is drawn there, clear of the
// character), holds the drag at the stick offset the bot asks for, and lifts when the bot stands.
// Used by the game's autoplay and by the end-to-end tests.
#include "gameplay/bot/PlayerBot.h"
#include "platform/core/Input.h"

namespace Engine {
class Button;
class World;
}  // namespace Engine

class BotThumb final : public Engine::InputSource {
public:
    // Where a drag begins, as a part of the screen's width and height (from the bottom left).
    static constexpr float DragX = 0.5f, DragY = 0.3f;

    // The world the bot looks at; none: the world most recently stepped.
    explicit BotThumb(Engine::World* world = nullptr) : _world(world) {}

    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override;

    const PlayerBot& Bot() const { return _bot; }
    // Off by default. On: whenever the thumb is off the screen and an upgrade card can be paid
    // for, the bot taps the cheapest one (purchase spots take units, not money, so it never starves
    // one; a helper for hire in the level is paid first).
    void SetBuysUpgrades(bool buys) { _buysUpgrades = buys; }
    // The buy button of the cheapest upgrade the balance pays for now; null when there is none or
    // while a helper is for hire (the coins are kept for its price).
    static Engine::Button* UpgradeToBuy(const Engine::World& world);
    // The button the bot would tap now (Continue on a shown level-complete screen; on a scene
    // without a player, the button that opens the game scene); null when there is none.
    static Engine::Button* ButtonToPress(const Engine::World& world);
    // Pixel centre of a UI element on its screen.
    static Engine::Vector2 ScreenCentre(const Engine::Button& button);

private:
    // Taps `button` over a few frames (press, release, a pause before the next tap).
    void Tap(Engine::InputFrame& frame, const Engine::Button& button);

    Engine::World* _world;
    PlayerBot _bot;
    long _frame = 0;  // frames since the bot first saw a level
    bool _down = false;
    int _unheard = 0;  // frames of a drag the joystick has not reported
    int _tapStep = 0;  // frames into the current tap
    bool _buysUpgrades = false;
};
