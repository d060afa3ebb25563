#pragma once
// The screen shown when the player walks into a finished level's building: the level's time and
// the money earned in it, and a Continue that starts the next level. After the last level of the
// list it is the finale (every town built; the towns go on, dearer). Game time stands still while
// it shows, and comes back as it was when Continue is pressed (or the scene is left).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine
class LevelManager;

class LevelCompleteScreen final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Panel;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Details;
    Engine::Ref<Engine::Text> ContinueLabel;
    // The button whose click calls Continue (the player bot presses it too).
    Engine::Ref<Engine::Button> ContinueButton;
    std::string FinaleTitle = "ALL TOWNS BUILT!";

    void Start() override;
    void OnDisable() override;

    // Shows the summary of the level `levels` plays now, and stops game time.
    void Show(LevelManager& levels);
    // Hides the screen, gives game time back and starts the next level.
    void Continue();
    bool IsShown() const { return _shown; }
    bool IsFinale() const { return _finale; }

    // The texts Show writes, for a level of `seconds` and `earned` money (also used by tests).
    static std::string DetailsText(float seconds, double earned, bool finale, int nextRound);

private:
    void Hide();

    Engine::Ref<LevelManager> _levels;
    bool _shown = false;
    bool _finale = false;
    float _scaleBefore = 1.0f;
};
