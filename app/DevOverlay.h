#pragma once
// The developer overlay's inspector (inside the F1 window): the hierarchy of every loaded scene,
// the selected object's components with their registered fields, live editing of those fields
// through the type registry, and "Save scene" through the scene writer.
//
// The editing model is the scene file's: a field is shown as the JSON the registry writes for it
// and edited back through SetField, so anything a scene file can say can be changed here, with the
// same checks and the same problems reported.
//
// Saving writes the scene file as it was loaded with only the overlay's edits applied to it, never
// the running game: what play spawned, moved or hid is not the scene. Each edit is recorded, as
// the file writes it, against the object's entry in the file (its id; inside a template instance,
// the instance's overrides). An edit of an object the file does not hold (one made at run time)
// still changes the running game but is not saved, and SaveNote() says why.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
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
    void SetEnabled(Engine::Component& component, bool enabled);
    void SetActive(Engine::SceneObject& object, bool active);
    void SetLocalPosition(Engine::SceneObject& object, Engine::Vector3 position);
    void SetLocalEulerAngles(Engine::SceneObject& object, Engine::Vector3 degrees);
    void SetLocalScale(Engine::SceneObject& object, Engine::Vector3 scale);
    // Writes the scene's file as loaded plus the edits made here, to its file in the project
    // (SaveSceneAs: to another file of the assets folder); false with the reason in `message`.
    bool SaveScene(const Engine::Scene& scene, std::string& message);
    bool SaveSceneAs(const Engine::Scene& scene, const std::string& path, std::string& message);
    const std::vector<std::string>& LastProblems() const { return _problems; }
    // Why the last edit will not be saved ("" when it will).
    const std::string& SaveNote() const { return _saveNote; }

private:
    // One saved setting: the value at `pointer` inside the entry with id `entryId`.
    struct Edit {
        const Engine::Scene* OfScene = nullptr;
        int64_t EntryId = 0;
        std::string Pointer;
        Engine::Json Value;
    };
    // Records an edit of `object`'s entry: `entryKey` for the entry itself (instance roots and
    // plain objects), `overrideKey` for an object inside a template instance ("" when it cannot be).
    void RecordObjectEdit(const Engine::SceneObject& object, const std::string& entryKey,
                          const std::string& overrideKey, Engine::Json value);
    // Records an edit of a component's setting `key` (a field, or "enabled").
    void RecordComponentEdit(const Engine::Component& component, const std::string& key, Engine::Json value);
    void Record(const Engine::Scene& scene, int64_t entryId, std::string pointer, Engine::Json value);
    // The loaded document of `scene` (null, with `_saveNote`, when there is none).
    const Engine::Json* Document(const Engine::Scene& scene);
    // The scene's file path in the project, and its document as loaded (read on first use).
    const Engine::Json* LoadedDocument(const Engine::Scene& scene, std::string& path, std::string& message);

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
    std::string _saveNote;
    std::string _status;
    std::map<const Engine::Scene*, std::pair<std::string, Engine::Json>> _loaded;  // path, document
    std::vector<Edit> _saved;
};

}  // namespace Arcade
