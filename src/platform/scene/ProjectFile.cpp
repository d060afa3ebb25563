/*
 * Turns a JSON list of scenes into build-list entries that read their scene files on demand.
 * InstallProject runs the chain: ReadProject parses and checks the list, one SceneLoader is made,
 * and MakeBuildList wraps each scene in a callback that shares that loader. The scene files
 * themselves are opened later, when the world runs a callback. Problems go to the caller's vector
 * while the list is read, but to the log once a callback runs.
 */
#include "platform/scene/ProjectFile.h"

#include <nlohmann/json.hpp>

#include "platform/assets/ContentFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Engine {

std::optional<Project> ReadProject(const std::filesystem::path& projectFile, std::vector<ContentProblem>& problems) {
    const std::string file = projectFile.filename().string();
    std::string text;
    if (const FileReadResult read = ReadWholeFile(projectFile, ContentFolder::MaxDocumentBytes, text); !read.Ok()) {
        problems.push_back({file, "", "cannot read " + projectFile.string() + ": it " + read.Reason});
        return std::nullopt;
    }
    Json doc;
    std::string parseError;
    size_t errorByte = 0;
    if (!SceneLoader::ParseJson(text, doc, parseError, errorByte)) {
        problems.push_back({file, "", parseError});
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        problems.push_back({file, "scenes", "expected a \"scenes\" list"});
        return std::nullopt;
    }
    Project project;
    // The caller's vector may already hold entries, so failure is judged by growth and not by
    // emptiness. Bad scenes are skipped to report them all in one pass, then the whole project is
    // refused: dropping just scene 1 would turn scene 2 into index 1.
    const size_t before = problems.size();
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const Json& s = doc["scenes"][i];
        const std::string path = "scenes[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("path") ||
            !s["path"].is_string()) {
            problems.push_back({file, path, "a scene needs \"name\" and \"path\" strings"});
            continue;
        }
        std::string reason;
        if (!SceneLoader::CheckPath(s["path"].get<std::string>(), reason)) {
            problems.push_back({file, path + ".path", reason});
            continue;
        }
        project.Scenes.push_back({s["name"].get<std::string>(), s["path"].get<std::string>()});
    }
    if (problems.size() != before) return std::nullopt;
    return project;
}

std::vector<SceneBuildEntry> MakeBuildList(const Project& project, std::shared_ptr<SceneLoader> loader) {
    std::vector<SceneBuildEntry> entries;
    for (const auto& s : project.Scenes) {
        std::string path = s.Path;
        entries.push_back({s.Name, [loader, path](Scene& scene) {
                               // LoadScene clears the loader's lists first, so what is logged here
                               // belongs to this scene although the entries share one loader.
                               if (loader->LoadScene(path, scene)) {
                                   for (const auto& w : loader->Warnings()) Log::Warning("Scene file: " + w.ToString());
                                   return true;
                               }
                               for (const auto& p : loader->Problems())
                                   Log::Error("Scene file problem: " + p.ToString());
                               return false;
                           }});
    }
    return entries;
}

std::shared_ptr<SceneLoader> InstallProject(World& world, const TypeRegistry& types,
                                            const std::filesystem::path& assetsRoot,
                                            std::vector<ContentProblem>& problems) {
    auto project = ReadProject(assetsRoot / "project.json", problems);
    // A broken project file leaves the world's build list as it was.
    if (!project) return nullptr;
    auto loader = std::make_shared<SceneLoader>(world, types, assetsRoot);
    world.SetBuildList(MakeBuildList(*project, loader));
    return loader;
}

}  // namespace Engine
