#pragma once
// Everything a scene holds, independent of ids and worlds: every object's settings and placement
// and every field of every component, with references written as hierarchy paths and asset names.
// Two scenes hold the same when their states are equal (a load after a save changed nothing).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace SceneTest {

class PathWriter final : public Engine::WriteContext {
public:
    using WriteContext::WriteContext;
    static std::string PathOf(const Engine::SceneObject* o) {
        std::string path;
        for (; o; o = o->Parent()) path = "/" + o->Name + path;
        return path;
    }
    Engine::Json ObjectRef(const Engine::SceneObject* o) override { return PathOf(o); }
    Engine::Json AssetRef(const Engine::Asset* a) override { return a ? Engine::Json(a->Name) : Engine::Json(nullptr); }
};

// The tree below `root` (or every root of a scene), depth first.
inline Engine::Json StateOf(const std::vector<const Engine::SceneObject*>& roots, const Engine::TypeRegistry& types) {
    PathWriter writer(types);
    Engine::Json out = Engine::Json::array();
    std::vector<const Engine::SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        const Engine::SceneObject* o = stack.back();
        stack.pop_back();
        Engine::Json entry = {
            {"path", PathWriter::PathOf(o)}, {"tag", o->Tag}, {"layer", o->Layer()}, {"active", o->ActiveSelf()}};
        for (const auto& c : o->Components()) {
            const Engine::TypeInfo* type = types.TypeOf(*c);
            entry["components"].push_back({{"type", type ? type->Name : "?"},
                                           {"enabled", c->Enabled()},
                                           {"fields", types.WriteFields(*c, writer)}});
        }
        out.push_back(std::move(entry));
        for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

inline Engine::Json Everything(const Engine::Scene& scene, const Engine::TypeRegistry& types) {
    std::vector<const Engine::SceneObject*> roots;
    for (const auto& r : scene.Roots()) roots.push_back(r.get());
    return StateOf(roots, types);
}

}  // namespace SceneTest
