#pragma once
// Where the progress made inside one level (purchase spots paid or bought, tiles painted) is
// kept in the save store: under keys made of the level number and the station's stable id in
// its level ("Level2/Shop/Price"). The id is the station's SaveId when it has one, otherwise the
// path of object names from the level's root ("Floor/Tile#3" for the fourth "Tile" among its
// siblings), which stays the same as long as the level file keeps its order.
#include <string>

namespace Engine {
class SaveStore;
class SceneObject;
}  // namespace Engine

struct LevelProgress {
    Engine::SaveStore* Store = nullptr;  // null: progress is not kept
    std::string Prefix;                  // "Level2/Shop"

    bool Bound() const { return Store != nullptr && !Prefix.empty(); }
    std::string Key(const char* field) const { return Prefix + "/" + field; }
    // The same key written into `out`, whose memory is reused (for keys saved on every change).
    const std::string& Key(const char* field, std::string& out) const {
        return out.assign(Prefix).append("/").append(field);
    }

    // "Level<index>/<id>"; `id` empty: the object's path below `levelRoot`.
    static std::string PrefixFor(int levelIndex, const std::string& id, const Engine::SceneObject& object,
                                 const Engine::SceneObject& levelRoot);
    // Names from below `root` down to `object`, "#k" added for the k-th earlier sibling of the same name.
    static std::string PathBelow(const Engine::SceneObject& object, const Engine::SceneObject& root);
};
