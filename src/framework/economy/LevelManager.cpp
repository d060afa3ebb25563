/*
 * Reads the stored level number into CurrentLevel, places the matching template and, on
 * completion, raises the number and saves it. Awake must load before it places, because
 * InstantiateCurrentLevel reads CurrentLevel and not the save store. Without a CurrentLevel
 * reference all of these steps do nothing.
 */
#include "framework/economy/LevelManager.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"

namespace Brindle::Scripts::Manager {

Engine::Template* LevelManager::ChooseTemplate(int32_t level,
                                               const std::vector<Engine::Ref<Engine::Template>>& tutorials,
                                               const std::vector<Engine::Ref<Engine::Template>>& regular) {
    const int64_t v = level < 1 ? 1 : level;
    const auto t = static_cast<int64_t>(tutorials.size());
    const auto l = static_cast<int64_t>(regular.size());
    if (v <= t) return tutorials[static_cast<size_t>(v - 1)].Get();
    // Must come before the modulo below, which would otherwise divide by zero.
    if (l == 0) return nullptr;
    // With 2 tutorials and 3 regular levels, level 3 gives index 0, level 5 index 2 and level 6
    // index 0 again.
    return regular[static_cast<size_t>((v - t - 1) % l)].Get();
}

// Guards each method that touches CurrentLevel. The warning appears once per component, but the
// answer stays false for as long as the reference is missing.
bool LevelManager::Usable() {
    if (CurrentLevel) return true;
    if (!_warnedNoReference) {
        _warnedNoReference = true;
        Engine::Log::Warning(
            "LevelManager on " + Owner().Name + " has no CurrentLevel reference; the level flow is off", &Owner());
    }
    return false;
}

void LevelManager::Load() {
    if (!Usable()) return;
    int32_t level = 1;
    if (const Engine::SaveStore* saves = GetWorld().Saves()) level = saves->LoadInt(CURRENT_LEVEL_SAVE_KEY, 1);
    if (level < 1) {
        Engine::Log::Warning("The stored level number " + std::to_string(level) + " is below 1; starting at level 1",
                             &Owner());
        level = 1;
    }
    // Reached without a save store too, in which case the level is 1.
    CurrentLevel->SetValue(level);
}

void LevelManager::Save() {
    if (!Usable()) return;
    if (Engine::SaveStore* saves = GetWorld().Saves()) {
        saves->SaveInt(CURRENT_LEVEL_SAVE_KEY, CurrentLevel->Value());
    } else {
        Engine::Log::Warning("No save store: the level number is not kept", &Owner());
    }
}

void LevelManager::InstantiateCurrentLevel() {
    if (!Usable()) return;
    const int32_t level = CurrentLevel->Value();
    Engine::Template* chosen = ChooseTemplate(level, TutorialLevelPrefabs, LevelPrefabs);
    if (!chosen) {
        // Two empty lists count as a scene without level templates and pass silently; a warning
        // needs at least one filled list.
        if (!TutorialLevelPrefabs.empty() || !LevelPrefabs.empty()) {
            Engine::Log::Warning("No level template for level " + std::to_string(level) +
                                     " (no regular levels after the tutorials, or an empty entry)",
                                 &Owner());
        }
        return;
    }
    // The level is placed at the position and rotation of the template's own root.
    const Engine::Transform& t = chosen->Root().GetTransform();
    _placed = &GetWorld().Instantiate(chosen->Root(), t.Position(), t.Rotation());
}

void LevelManager::TamberLevelCompletedEvent() {
    if (!Usable()) return;
    // The next level is only placed when the scene loads again; a second completion in the same
    // scene would skip a level the player never saw.
    if (_completed) return;
    _completed = true;
    const int32_t level = CurrentLevel->Value();
    // At the highest int32 value the number stays put, since a signed overflow would be undefined.
    CurrentLevel->SetValue(level < std::numeric_limits<int32_t>::max() ? level + 1 : level);
    Save();
}

void LevelManager::Awake() {
    Load();
    InstantiateCurrentLevel();
}

}  // namespace Brindle::Scripts::Manager
