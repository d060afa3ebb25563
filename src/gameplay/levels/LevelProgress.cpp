/*
 * Builds the save key prefix of an object from the level's index and its id or, without an id, its
 * path of names below the level root, so renaming or moving such an object loses its saved
 * progress.
 */
#include "gameplay/levels/LevelProgress.h"

#include <vector>

#include "platform/core/SceneObject.h"

std::string LevelProgress::PathBelow(const Engine::SceneObject& object, const Engine::SceneObject& root) {
    std::vector<std::string> parts;
    for (const Engine::SceneObject* o = &object; o && o != &root; o = o->Parent()) {
        std::string part = o->Name;
        if (const Engine::SceneObject* parent = o->Parent()) {
            int same = 0;
            for (const auto& sibling : parent->Children()) {
                if (sibling.get() == o) break;
                if (sibling->Name == o->Name) ++same;
            }
            // The first of equal names stays bare: the third Tile under Floor gives
            // "Floor/Tile#2".
            if (same > 0) part += "#" + std::to_string(same);
        }
        parts.push_back(std::move(part));
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += *it;
    }
    // The level root itself has no parts.
    return path.empty() ? std::string(".") : path;
}

std::string LevelProgress::PrefixFor(int levelIndex, const std::string& id, const Engine::SceneObject& object,
                                     const Engine::SceneObject& levelRoot) {
    return "Level" + std::to_string(levelIndex) + "/" + (id.empty() ? PathBelow(object, levelRoot) : id);
}
