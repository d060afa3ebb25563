/*
 * Show fills the panel from the level manager's figures and stops game time; Continue gives the
 * time back, hides the panel and asks the same manager for the next level. The flag _shown guards
 * both, so the earlier time scale is taken once and given back once, by Continue or by OnDisable.
 */
#include "gameplay/levels/LevelCompleteScreen.h"

#include <cmath>

#include "framework/economy/MoneyFormat.h"
#include "framework/economy/TimeFormat.h"
#include "gameplay/levels/LevelManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void LevelCompleteScreen::Start() {
    // A Show that ran before Start keeps its panel.
    if (!_shown) Hide();
}

void LevelCompleteScreen::OnDisable() {
    // A scene left while the screen shows must not leave the next one frozen.
    if (_shown) {
        _shown = false;
        GetWorld().GetTime().SetTimeScale(_scaleBefore);
    }
}

std::string LevelCompleteScreen::DetailsText(float seconds, double earned, bool finale, int nextRound) {
    // A loss reads as zero, and the amount is rounded first: 12.6 is shown as 13.
    const auto money = MoneyFormat::GetMoney(std::round(std::max(0.0, earned)));
    std::string text = "Time  " + Brindle::Scripts::TimeSystem::TimeFormat::FormatTime(seconds) +
                       "\nEarned  <sprite=0> " + money.FormattedNumber + money.Scale;
    if (finale) {
        text += "\n\nEvery town is built. Round " + std::to_string(nextRound) +
                " starts over from the first town, at higher prices.";
    }
    return text;
}

void LevelCompleteScreen::Show(LevelManager& levels) {
    if (_shown) return;
    _levels = &levels;
    _finale = levels.IsLastLevel();
    if (Engine::Text* title = Title.Get()) {
        title->SetText(_finale ? FinaleTitle : "LEVEL " + std::to_string(levels.PlayedLevel() + 1) + " COMPLETE!");
    }
    if (Engine::Text* details = Details.Get()) {
        // Round counts finished rounds from 0, so the coming round's display number is two higher:
        // 0 gives "Round 2".
        details->SetText(DetailsText(levels.LevelSeconds(), levels.LevelMoneyEarned(), _finale, levels.Round() + 2));
    }
    if (Engine::Text* label = ContinueLabel.Get()) label->SetText(_finale ? "PLAY ON" : "CONTINUE");
    Engine::Time& time = GetWorld().GetTime();
    _scaleBefore = time.TimeScale();
    time.SetTimeScale(0.0f);
    _shown = true;
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(true);
}

void LevelCompleteScreen::Continue() {
    if (!_shown) return;
    // Cleared before NextLevel runs, so a second press does nothing.
    _shown = false;
    GetWorld().GetTime().SetTimeScale(_scaleBefore);
    Hide();
    if (LevelManager* levels = _levels.Get()) levels->NextLevel();
}

void LevelCompleteScreen::Hide() {
    if (Engine::SceneObject* panel = Panel.Get()) panel->SetActive(false);
}
