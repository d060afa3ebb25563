/*
 * Creates a scene's root objects. The scene owns each one in its root list and activates it at
 * once, or hands it to the world while activation is suspended.
 */
#include "platform/core/Scene.h"

#include "platform/core/World.h"

namespace Engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : _world(world), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *object;
    _roots.push_back(std::move(object));
    SceneObject::BumpStructure();
    // Must come before activation: a root counts as active only if its scene is set and loaded.
    ref.SetSceneRecursive(this);
    if (_world.ActivationSuspended()) {
        _world.DeferActivation(ref);
    } else {
        ref.RefreshActive();
    }
    return ref;
}

}  // namespace Engine
