#include "gameplay/bot/BotThumb.h"

#include <algorithm>

#include "framework/app/SceneFlow.h"
#include "framework/economy/UpgradeableButton.h"
#include "gameplay/helpers/HelperSpot.h"
#include "gameplay/levels/LevelCompleteScreen.h"
#include "gameplay/player/PlayerCollectable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// Frames a button must be on screen before the bot taps it (a panel's layout settles, as a
// player's eye would take it in), and frames between taps.
constexpr int TapDelay = 30;
}  // namespace

Engine::Button* BotThumb::ButtonToPress(const Engine::World& world) {
    Engine::ComponentRegistry& registry = world.Registry();
    Engine::Button* pressed = nullptr;
    registry.ForEach<LevelCompleteScreen>([&](LevelCompleteScreen& screen) {
        Engine::Button* button = screen.ContinueButton.Get();
        if (screen.IsShown() && button && button->IsInteractable()) pressed = button;
        return pressed == nullptr;
    });
    if (pressed || PlayerCollectable::FindPlayer(world)) return pressed;
    const auto& list = world.BuildList();
    registry.ForEach<Brindle::Scripts::Utilities::LoadSceneOnClick>([&](auto& load) {
        const int index = load.SceneIndex;
        if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)].Name != "Game") {
            return true;
        }
        Engine::Button* button = load.Owner().template GetComponent<Engine::Button>();
        if (button && button->IsInteractable()) pressed = button;
        return pressed == nullptr;
    });
    return pressed;
}

Engine::Button* BotThumb::UpgradeToBuy(const Engine::World& world) {
    // Coins go to the level's helper first: no card is bought while one is for hire.
    bool saving = false;
    world.Registry().ForEach<HelperSpot>([&](const HelperSpot& spot) {
        saving = !spot.IsHired();
        return !saving;
    });
    if (saving) return nullptr;
    Engine::Button* best = nullptr;
    double bestCost = 0.0;
    for (auto* card : world.FindAll<Brindle_Upgradables::Scripts::UpgradeableButton>()) {
        Engine::Button* button = card->ButtonController.Get();
        const auto* upgrade = card->UpgradeData.Get();
        if (!button || !upgrade || !button->IsInteractable() || !card->IsActive()) continue;
        if (!upgrade->CanUpgrade()) continue;
        const double cost = upgrade->UpgradeCost();
        if (!best || cost < bestCost) best = button, bestCost = cost;
    }
    return best;
}

Engine::Vector2 BotThumb::ScreenCentre(const Engine::Button& button) {
    const auto* rect = button.Owner().GetComponent<Engine::RectTransform>();
    Engine::Canvas* canvas = button.Owner().GetComponentInParent<Engine::Canvas>();
    if (!rect || !canvas) return {};
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    Engine::Canvas* root = canvas->RootCanvas();
    return (root ? root : canvas)->WorldToScreen(centre);
}

void BotThumb::Tap(Engine::InputFrame& frame, const Engine::Button& button) {
    const int step = _tapStep++;
    if (step < TapDelay) return;
    frame.PointerPosition = ScreenCentre(button);
    if (step == TapDelay) {
        frame.PointerPressed = frame.PointerHeld = true;
    } else {
        frame.PointerReleased = true;
        _tapStep = 0;
    }
}

void BotThumb::Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) {
    const Engine::Vector2 screen = previous.ScreenSize;
    const Engine::Vector2 start{screen.x * DragX, screen.y * DragY};
    frame = Engine::InputFrame{};
    frame.ScreenSize = screen;
    frame.PointerPosition = start;
    Engine::World* world = _world ? _world : Engine::World::Current();
    if (world) {
        if (const Engine::Button* button = ButtonToPress(*world)) {
            // A drag on when the button came up is lifted first.
            if (_down) {
                frame.PointerReleased = true;
                _down = false;
                return;
            }
            Tap(frame, *button);
            return;
        }
    }
    // An upgrade is bought while the thumb is off the screen, once the level is in play.
    if (world && _buysUpgrades && !_down && _bot.Playing() && _frame > 30) {
        if (const Engine::Button* button = UpgradeToBuy(*world)) {
            Tap(frame, *button);
            return;
        }
    }
    _tapStep = 0;
    const Engine::Vector2 axes = world ? _bot.Think(*world) : Engine::Vector2{};
    // The script starts once the bot sees a level (a splash and a menu may come first).
    if (!_bot.Playing()) {
        _frame = 0;
        _down = false;
        return;
    }
    const long f = _frame++;
    if (f == 10) {  // the first touch
        frame.PointerPressed = frame.PointerHeld = true;
        return;
    }
    if (f == 11) {
        frame.PointerReleased = true;
        return;
    }
    if (f < 30) return;
    const bool move = axes.x != 0.0f || axes.y != 0.0f;
    if (!move) {
        // Standing: the thumb comes off the screen.
        if (_down) frame.PointerReleased = true;
        _down = false;
        _unheard = 0;
        return;
    }
    if (!_down) {  // a new drag begins where the thumb rests
        frame.PointerPressed = frame.PointerHeld = true;
        _down = true;
        _unheard = 0;
        return;
    }
    // A drag the joystick never took up (pressed while a scene was still coming in, or on a
    // panel): lift the thumb and press again.
    const Engine::Vector2 stick = world->GetInput().Joystick();
    _unheard = (stick.x == 0.0f && stick.y == 0.0f) ? _unheard + 1 : 0;
    if (_unheard > 20) {
        frame.PointerReleased = true;
        _down = false;
        _unheard = 0;
        return;
    }
    // The joystick's radius is a tenth of the shorter screen side.
    const float radius = 0.1f * std::min(screen.x, screen.y);
    frame.PointerHeld = true;
    frame.PointerPosition = {start.x + axes.x * radius, start.y + axes.y * radius};
}
