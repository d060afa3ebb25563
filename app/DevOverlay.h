#pragma once
// The developer overlay's inspector (inside the F1 window): the hierarchy of every loaded scene,
// the selected object's components with their registered fields, live editing of those fields
// through the type registry, and "Save scene" through the scene writer.
//
// The editing model is the scene file's: a field is shown as the JSON the registry writes for it
// and edited back through SetField, so anything a scene file can say can be changed here, with the
// same checks and the same problems reported.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/FieldCodec.h"

namespace Engine {
class Component;
class Scene;
class SceneLoader;
class SceneObject;
class TypeRegistry;
class World;
}  // namespace Engine

namespace Arcade {

class DevOverlay {
public:
    // `loader` may be null (no project installed): fields can still be edited, not saved.
    DevOverlay(const Engine::TypeRegistry& types, Engine::SceneLoader* loader) : _types(types), _loader(loader) {}

    // Draws into the current ImGui window.
    void Draw(Engine::World& world);

    // The operations behind the widgets (tests drive them without a window).
    void Select(Engine::SceneObject* object);
    Engine::SceneObject* Selected() const { return _selected.Get(); }
    // The field as the registry writes it (null for an unknown field).
    Engine::Json FieldValue(const Engine::Component& component, const std::string& field) const;
    // Sets a field from JSON; false with the problems in LastProblems().
    bool SetFieldValue(Engine::Component& component, const std::string& field, const Engine::Json& value);
    // Writes the scene back to its file in the project; false with the reason in `message`.
    bool SaveScene(const Engine::Scene& scene, std::string& message);
    const std::vector<std::string>& LastProblems() const { return _problems; }

private:
    void DrawHierarchy(Engine::World& world);
    void DrawObjectNode(Engine::SceneObject& object);
    void DrawInspector(Engine::World& world);
    void DrawField(Engine::Component& component, const std::string& field, const Engine::Json& value,
                   const std::string& id);

    const Engine::TypeRegistry& _types;
    Engine::SceneLoader* _loader;
    Engine::Ref<Engine::SceneObject> _selected;
    std::map<std::string, std::string> _edits;  // text being typed, by widget id
    std::vector<std::string> _problems;
    std::string _status;
};

}  // namespace Arcade
