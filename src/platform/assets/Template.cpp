/*
 * Both constructors leave the template with a root object, so Root() can dereference it without a
 * check.
 */
#include "platform/assets/Template.h"

namespace Engine {

Template::Template(std::string name) : Asset(name), _root(std::make_unique<SceneObject>(std::move(name))) {}

Template::Template(std::string name, std::unique_ptr<SceneObject> root)
    : Asset(std::move(name)), _root(std::move(root)) {
    // Uses Name because the parameter has already been moved from.
    if (!_root) _root = std::make_unique<SceneObject>(Name);
}

}  // namespace Engine
