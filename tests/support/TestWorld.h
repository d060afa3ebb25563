#pragma once
// Headless world for tests: scripted input, frames of a chosen length, a scene ready to use.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Testing {

class TestWorld {
public:
    TestWorld();

    Engine::World& World() { return _world; }
    Engine::Scene& Scene() { return *_scene; }
    Engine::ScriptedInput& Input() { return _input; }
    Engine::SceneObject& Create(const std::string& name) { return _scene->CreateObject(name); }

    // Runs `frames` frames of `dt` real seconds each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);

private:
    Engine::World _world;
    Engine::ScriptedInput _input;
    Engine::Scene* _scene = nullptr;
};

// A folder under the system temp folder, removed with its contents on destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// What a killed game leaves for its restart: the store files (save.json, prefs.json) of `from` as
// they are on disk now, copied into `to` (a file missing in `from` is missing in `to`).
void CopyStoreFiles(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace Testing
