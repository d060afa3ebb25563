#pragma once
// The game's content: the type registry and the scene files under assets/ (build list from
// assets/project.json). The front end loads the game scene from there.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace Arcade {

// The build index of `scene` in the world's build list: the entry of that name, else a whole
// number taken as the index itself. -1 when there is no such scene.
int FindBuildIndex(const Engine::World& world, const std::string& scene);

// The assets folder: `explicitDir` when given, else the first "assets" holding project.json in the
// working folder or above it, or beside the executable or above it, or the source tree the game
// was built from. Empty when there is none.
std::filesystem::path FindAssetsFolder(const std::string& explicitDir, const char* argv0);

class GameContent {
public:
    GameContent();
    // Must outlive every world it is installed on (it remaps template references for them).
    Engine::TypeRegistry& Types() { return _types; }
    // The loader of the installed project (null before Install).
    Engine::SceneLoader* Loader() const { return _loader.get(); }

    // Installs the project's build list on `world` and loads `scene` (a build-list name or index).
    // On any problem (logged, file by file) nothing is loaded and false is returned.
    bool Install(Engine::World& world, const std::filesystem::path& assetsFolder, const std::string& scene);

private:
    Engine::TypeRegistry _types;
    std::shared_ptr<Engine::SceneLoader> _loader;
};

}  // namespace Arcade
