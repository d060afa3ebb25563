#pragma once
// Level flow for games built from one scene with interchangeable level templates: keeps the
// player's level number in an IntRef, persists it under "CurrentLevel", and at set-up places the
// template that belongs to it — first the tutorial levels once, in order, then the regular levels
// in an endless loop. Completing a level raises the number and saves it; the next level is placed
// when the scene is loaded again.
#include <cstdint>
#include <vector>

#include "framework/binding/RefValue.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"

namespace Brindle::Scripts::Manager {

class LevelManager final : public Engine::Component {
public:
    static constexpr const char* CURRENT_LEVEL_SAVE_KEY = "CurrentLevel";

    Engine::Ref<ReferenceValue::IntRef> CurrentLevel;  // 1 for the first level
    std::vector<Engine::Ref<Engine::Template>> TutorialLevelPrefabs;
    std::vector<Engine::Ref<Engine::Template>> LevelPrefabs;

    // The stored level number (1 when absent; a damaged number below 1 loads as 1).
    void Load();
    void Save();
    void InstantiateCurrentLevel();

    void TamberLevelStartedEvent() {}
    void TamberLevelFailedEvent() {}
    // Advances the level number once per scene: a second call in the same scene does nothing.
    void TamberLevelCompletedEvent();

    // The template for level `level` (levels below 1 count as 1); null when there is none.
    static Engine::Template* ChooseTemplate(int32_t level, const std::vector<Engine::Ref<Engine::Template>>& tutorials,
                                            const std::vector<Engine::Ref<Engine::Template>>& regular);

    Engine::SceneObject* PlacedLevel() const { return _placed.Get(); }

    void Awake() override;

private:
    bool Usable();

    Engine::Ref<Engine::SceneObject> _placed;
    bool _completed = false;
    bool _warnedNoReference = false;
};

}  // namespace Brindle::Scripts::Manager
