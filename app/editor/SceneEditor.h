#pragma once
// The in-game editor's model: every operation the editor's view offers, as a call tests make
// headless. It edits one content file (a scene, or a template such as a level) held as a
// SceneDocument, and shows it in the world: the world's scenes are replaced by the document's
// objects, loaded but not started (the world is not stepped while editing, so nothing a game
// component does at start, such as spawning a level, happens). Each edit changes the document and
// loads the view again from it (moves and turns only place the object, for smooth drags).
//
// Play loads the document into the world and lets it run (the front end steps it) with stores of
// its own, so a play starts afresh and never touches the player's saves; stop loads the edit state
// again from the unchanged document. Saving always writes the document: never what play spawned,
// moved or hid. After writing, the validator checks the file and its problems are listed; a file
// with problems is still saved, with a warning.
//
// An edit loads the view again: the objects and components of the view from before it are gone
// (look them up again, by id with ObjectOf); moves and turns keep them.
//
// Objects are addressed by their entries' ids. An object a template instance made has no entry of
// its own: it can be selected and its fields and active flag edited (as the instance's overrides),
// but it is placed by its template.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "EditHistory.h"
#include "EditorCamera.h"
#include "SceneDocument.h"
#include "TransformHandles.h"
#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class Component;
class PreferenceStore;
class SaveStore;
class Scene;
class SceneLoader;
class SceneObject;
class TypeRegistry;
class World;
}  // namespace Engine

namespace Arcade {

class SceneEditor {
public:
    // The primitives "add" offers besides the project's templates ("Empty" has no components).
    static const std::vector<std::string>& Primitives();

    SceneEditor(Engine::World& world, Engine::SceneLoader& loader, const Engine::TypeRegistry& types);
    ~SceneEditor();
    SceneEditor(const SceneEditor&) = delete;
    SceneEditor& operator=(const SceneEditor&) = delete;

    Engine::World& GetWorld() const { return _world; }
    const Engine::TypeRegistry& Types() const { return _types; }

    // ---- the file ----
    // Opens a scene or template file of the assets folder; false with Message() when it cannot be
    // read or loaded (then nothing is open).
    bool Open(const std::string& path);
    // Starts a new scene, or a new template with one root object, to be saved at `path` (refused
    // when a file is there already).
    bool NewScene(const std::string& path);
    bool NewTemplate(const std::string& path, const std::string& rootName);
    // Leaves the editor: the world gets its own stores back and holds no scene objects (the
    // caller loads the scene it wants next). Opening a file over a running game unloads the game
    // with the world's own stores, as any scene change does.
    void Close();
    bool IsOpen() const { return _document.has_value(); }
    const SceneDocument* Document() const { return _document ? &*_document : nullptr; }
    // The scene the document is shown (or played) in.
    Engine::Scene* ViewScene() const;
    // Writes the document to its file (or to `path`, which becomes its file, and must not be
    // another file that exists), then validates it. False only when nothing could be written.
    bool Save();
    bool SaveAs(const std::string& path);
    // The validator's findings on the last save, one line each ("" path: reason); empty when clean.
    const std::vector<std::string>& Problems() const { return _problems; }
    // What the objects logged as the edit state last loaded (kept aside: the view's load is not
    // the game's, and a level's stations miss what only the game scene holds).
    const std::vector<std::string>& ViewNotes() const { return _viewNotes; }
    // What the last operation did or why it was refused.
    const std::string& Message() const { return _message; }
    // Unsaved edits since the file was opened or last saved.
    bool Modified() const { return _modified; }

    // The project's template files (paths in the assets folder), sorted.
    std::vector<std::string> TemplateFiles() const;

    // ---- selection ----
    void Select(Engine::SceneObject* object);
    bool SelectEntry(int64_t id);
    Engine::SceneObject* Selected() const;
    // The selected object's entry (an instance's, for an object inside it); nullopt when none.
    std::optional<int64_t> SelectedEntry() const;
    // The live object of an entry (null when there is none).
    Engine::SceneObject* ObjectOf(int64_t id) const;
    // The entry an object is written in (its own, or its instance's), or nullopt.
    std::optional<int64_t> EntryOf(const Engine::SceneObject& object) const;
    // Selects what is under the screen point (UI first) as `camera` sees it; null (selection
    // cleared) when nothing is.
    Engine::SceneObject* Pick(const Engine::Camera& camera, Engine::Vector2 screen);

    // ---- edits (each one undo step; refused while playing) ----
    // Placement of an entry's object (local values, Euler degrees).
    bool SetLocalPosition(int64_t id, Engine::Vector3 position);
    bool SetLocalEulerAngles(int64_t id, Engine::Vector3 degrees);
    bool SetLocalScale(int64_t id, Engine::Vector3 scale);
    // A world placement from the handles (converted to the object's local values).
    bool SetPlacement(int64_t id, const Placement& world);
    // Groups the edits until EndDrag into one undo step.
    void BeginDrag();
    void EndDrag();
    bool SetActive(Engine::SceneObject& object, bool active);
    bool Rename(int64_t id, const std::string& name);
    // A field of a live component, given as the file writes it (references as ids or
    // {"object": id, "path": ..}, assets as paths); refused with the loader's problems when the
    // document does not load with it.
    bool SetField(Engine::Component& component, const std::string& field, const Engine::Json& value);
    bool SetEnabled(Engine::Component& component, bool enabled);
    // The field as the file writes it (null when the component's type does not know it).
    Engine::Json FieldValue(const Engine::Component& component, const std::string& field) const;
    // New objects: an instance of a template file, or a primitive; under `parent` or at the top
    // level. The new entry's id (selected), or nullopt.
    std::optional<int64_t> AddTemplate(const std::string& path, std::optional<int64_t> parent,
                                       Engine::Vector3 position);
    std::optional<int64_t> AddPrimitive(const std::string& primitive, std::optional<int64_t> parent,
                                        Engine::Vector3 position);
    std::optional<int64_t> Duplicate(int64_t id);
    bool Delete(int64_t id);
    // Moves an entry under another (nullopt: the top level), keeping where it stands in the world.
    bool Parent(int64_t id, std::optional<int64_t> parent);
    bool Undo();
    bool Redo();
    bool CanUndo() const { return _history.CanUndo(); }
    bool CanRedo() const { return _history.CanRedo(); }

    // ---- play ----
    // Scenes only: a template (a level) plays inside the scene that uses it.
    bool Play();
    bool Stop();
    bool Playing() const { return _playing; }

    // The editor's view and handles (used by the view layer; the model only keeps them).
    EditorCamera View;
    TransformHandles Handles;
    // The camera the edit state is seen through (made on Open; inactive while playing).
    Engine::Camera* ViewCamera() const;
    // Frames the selection (or everything) in the view, its middle this many pixels right of the
    // screen's (the view's panel covers the left of the screen).
    void FrameSelection();
    float FrameShiftPixels = 0.0f;

private:
    struct SelectionKey {
        int64_t Entry = 0;
        std::string Path;  // inside a template instance
    };
    // Loads the world's view of the document; false with the loader's problems in `problems`.
    bool Rebuild(std::string& problems);
    // Runs an edit of the document: loads the view from the changed document and records an undo
    // step; the document goes back as it was (and Message() says why) when `change` or the load fails.
    template <typename F>
    bool Edit(const std::string& what, F&& change);
    bool Refused(const std::string& why);
    bool WriteAt(int64_t id, const std::string& pointer, Engine::Json value, std::string& error);
    bool CheckEditable();
    // `path` normalised, when it is a path in the assets folder with no file yet.
    bool FreePath(const std::string& path, std::string& normal);
    // Destroys every object of the loaded scenes at once (survivors stay).
    void UnloadScenes();
    void Validate();
    void AfterLoad();
    void EnsureCamera();
    bool StartDocument(SceneDocument document);
    // The world's build entry that loads the view from the document (added once, then replaced).
    void InstallBuildEntry();

    Engine::World& _world;
    Engine::SceneLoader& _loader;
    const Engine::TypeRegistry& _types;
    std::optional<SceneDocument> _document;
    EditHistory _history;
    std::optional<Engine::Json> _dragStart;
    std::optional<SelectionKey> _selection;
    std::unordered_map<int64_t, Engine::Ref<Engine::SceneObject>> _byId;
    Engine::Ref<Engine::SceneObject> _camera;
    int _buildIndex = -1;
    std::string _sceneText;  // what the view is loaded from
    bool _playing = false;
    bool _modified = false;
    std::string _message;
    std::vector<std::string> _problems;
    std::vector<std::string> _viewNotes;
    // Stores while editing and playing; the world's own ones come back on Close.
    std::unique_ptr<Engine::SaveStore> _saves;
    std::unique_ptr<Engine::PreferenceStore> _preferences;
    Engine::SaveStore* _worldSaves = nullptr;
    Engine::PreferenceStore* _worldPreferences = nullptr;
    bool _storesTaken = false;
};

}  // namespace Arcade
