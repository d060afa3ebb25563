#pragma once
// An object template (prefab): a scene-object tree kept outside every scene. Instancing it
// copies the tree, with its components and field values, into a scene.
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/core/SceneObject.h"

namespace Engine {

class Template final : public Asset {
public:
    explicit Template(std::string name);
    // Takes an existing tree (not in any scene) as the template's root.
    Template(std::string name, std::unique_ptr<SceneObject> root);

    SceneObject& Root() { return *_root; }
    const SceneObject& Root() const { return *_root; }

private:
    std::unique_ptr<SceneObject> _root;
};

}  // namespace Engine
