#pragma once
// The project file (assets/project.json): the scene build list. Index 0 is the splash scene and
// index 2 the game scene, as the loading screen and the scene-load buttons expect.
//
//   {"scenes": [{"name": "Splash", "path": "scenes/Splash.scene.json"}, ...]}
//
// Paths are relative to the folder of the project file (the assets folder).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace Engine {

struct ProjectScene {
    std::string Name;
    std::string Path;
};

struct Project {
    std::vector<ProjectScene> Scenes;
};

// Reads and checks the project file; nullopt (problems filled) when it is missing or broken.
std::optional<Project> ReadProject(const std::filesystem::path& projectFile, std::vector<ContentProblem>& problems);

// Build-list entries whose Populate loads the scene file through `loader`; a scene that fails to
// load logs every problem and loads nothing. The entries keep the loader alive.
std::vector<SceneBuildEntry> MakeBuildList(const Project& project, std::shared_ptr<SceneLoader> loader);

// Reads `assetsRoot`/project.json and installs its build list on `world`, with one loader over
// `assetsRoot`. Returns that loader (null, problems filled, when the project file is broken).
std::shared_ptr<SceneLoader> InstallProject(World& world, const TypeRegistry& types,
                                            const std::filesystem::path& assetsRoot,
                                            std::vector<ContentProblem>& problems);

}  // namespace Engine
