#pragma once
// The game's content: the type registry and the scene files under assets/ (build list from
// assets/project.json). The front end loads the game scene from there; without an assets folder
// it falls back to the built-in demo scene.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace Arcade {

// The build index the front end opens: the game scene. (The splash scene at 0 opens it through
// the loading screen once the app shell is in.)
inline constexpr int GameSceneIndex = 2;

// The assets folder: `explicitDir` when given, else the first "assets" holding project.json in the
// working folder or above it, or beside the executable or above it, or the source tree the game
// was built from. Empty when there is none.
std::filesystem::path FindAssetsFolder(const std::string& explicitDir, const char* argv0);

class GameContent {
public:
    GameContent();
    // Must outlive every world it is installed on (it remaps template references for them).
    Engine::TypeRegistry& Types() { return _types; }

    // Installs the project's build list on `world` and loads `sceneIndex`. On any problem (logged,
    // file by file) nothing is loaded and false is returned.
    bool Install(Engine::World& world, const std::filesystem::path& assetsFolder, int sceneIndex);

private:
    Engine::TypeRegistry _types;
    std::shared_ptr<Engine::SceneLoader> _loader;
};

}  // namespace Arcade
