/*
 * Locates the assets folder and puts its scenes into a world. The constructor fills the type
 * registry, which Install passes to InstallProject along with the world and the folder. Install
 * then turns the requested scene into a build index, first adding an entry if it is an unlisted
 * scene file, and loads that index.
 */
#include "GameContent.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "gameplay/AllTypes.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/scene/ProjectFile.h"

namespace Arcade {
namespace fs = std::filesystem;

namespace {

// Looks in `from` and at most seven folders above it, stopping early at the root, which is its own
// parent. Errors land in `ec`, so an unreadable folder counts as having no project.
fs::path SearchUpward(fs::path from) {
    std::error_code ec;
    for (int depth = 0; depth < 8 && !from.empty(); ++depth) {
        const fs::path candidate = from / "assets";
        if (fs::exists(candidate / "project.json", ec)) return fs::weakly_canonical(candidate, ec);
        if (!from.has_parent_path() || from.parent_path() == from) break;
        from = from.parent_path();
    }
    return {};
}

}  // namespace

fs::path FindAssetsFolder(const std::string& explicitDir, const char* argv0) {
    std::error_code ec;
    // An explicit folder is final: without a project.json the result is empty and none of the
    // searches below runs.
    if (!explicitDir.empty()) {
        const fs::path dir = fs::absolute(explicitDir, ec);
        ENGINE_CHECK_OR_RETURN(fs::exists(dir / "project.json", ec),
                               "The assets folder " + dir.string() + " has no project.json", nullptr, {});
        return dir;
    }
    if (fs::path found = SearchUpward(fs::current_path(ec)); !found.empty()) return found;
    if (argv0 && *argv0) {
        if (fs::path found = SearchUpward(fs::absolute(argv0, ec).parent_path()); !found.empty()) return found;
    }
#ifdef ARCADE_BUILT_ASSETS
    if (fs::exists(fs::path(ARCADE_BUILT_ASSETS) / "project.json", ec)) return fs::path(ARCADE_BUILT_ASSETS);
#endif
    return {};
}

int FindBuildIndex(const Engine::World& world, const std::string& scene) {
    const auto& list = world.BuildList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name == scene) return static_cast<int>(i);
    }
    // Names were tried first, so a scene named "2" wins over index 2. The number must fill the
    // whole text: "2x" gives -1, as do an empty string and an index past the list.
    int index = -1;
    const char* end = scene.data() + scene.size();
    const auto [ptr, ec] = std::from_chars(scene.data(), end, index);
    if (ec != std::errc() || ptr != end || index < 0 || index >= static_cast<int>(list.size())) return -1;
    return index;
}

GameContent::GameContent() { RegisterAllTypes(_types); }

bool GameContent::Install(Engine::World& world, const fs::path& assetsFolder, const std::string& scene) {
    // Every path in the content is relative to the assets folder and resolved there, so the game
    // stays in the folder it was started in (relative paths on its command line keep their meaning).
    std::vector<Engine::ContentProblem> problems;
    _loader = Engine::InstallProject(world, _types, assetsFolder, problems);
    if (!_loader) {
        for (const auto& p : problems) Engine::Log::Error(p.ToString());
        return false;
    }
    int index = FindBuildIndex(world, scene);
    if (index < 0 && scene.ends_with(".scene.json")) {
        // A scene file outside the build list (the test scenes): opened by its path in assets/.
        std::vector<Engine::SceneBuildEntry> list = world.BuildList();
        const std::string name = fs::path(scene).filename().string();
        // Cutting the 11 characters of ".scene.json" makes "scenes/Test.scene.json" the entry
        // "Test", which keeps the full path.
        for (auto& entry :
             Engine::MakeBuildList(Engine::Project{{{name.substr(0, name.size() - 11), scene}}}, _loader)) {
            list.push_back(std::move(entry));
        }
        // New entries go at the end, so the indices of the existing scenes stay valid.
        world.SetBuildList(std::move(list));
        index = static_cast<int>(world.BuildList().size()) - 1;
    }
    ENGINE_CHECK_OR_RETURN(index >= 0,
                           "The project has no scene named or numbered '" + scene +
                               "' (a scene file outside the build list opens by its path, scenes/NAME.scene.json)",
                           nullptr, false);
    return world.LoadSceneNow(index);
}

}  // namespace Arcade
