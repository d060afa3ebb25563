#pragma once
// A loaded scene: the root objects it owns. Scenes are made by the world from its build list.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace Engine {

class World;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    World& GetWorld() const { return _world; }
    bool IsLoaded() const { return _loaded; }

    // A new root object, active, with awake and enable run (unless the world is loading).
    SceneObject& CreateObject(std::string name);
    const ObjectList& Roots() const { return _roots; }
    size_t RootCount() const { return _roots.size(); }

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;

    World& _world;
    std::string _name;
    int _buildIndex = -1;
    bool _loaded = true;
    ObjectList _roots;
};

}  // namespace Engine
