#pragma once
// The file being edited, held as the file holds it: a scene ({"objects": [OBJECT, ...]}) or a
// template ({"root": OBJECT}); see SceneLoader.h for OBJECT. Every edit the editor makes is a
// change of this document, and the objects in the view are loaded from it, so saving writes
// exactly what was edited: never what play spawned, moved or hid.
//
// Entries are addressed by their ids. Ids stay as loaded; new entries get ids no entry of the
// file uses. References between entries (fields that point at objects, event bindings) are kept
// right when entries are copied (they point at the copies) or removed (they are cleared).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace Engine {
class TypeRegistry;
}

namespace Arcade {

class SceneDocument {
public:
    enum class Kind { Scene, Template };

    // A document read from a file's JSON; nullopt with `error` when it is neither a scene nor a
    // template.
    static std::optional<SceneDocument> FromJson(Engine::Json document, std::string path, std::string& error);
    // A new, empty scene; a new template with one root object named `rootName`.
    static SceneDocument NewScene(std::string path);
    static SceneDocument NewTemplate(std::string path, const std::string& rootName);

    Kind GetKind() const { return _kind; }
    // The file in the assets folder it is saved to.
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    // The document as the file holds it.
    const Engine::Json& Data() const { return _data; }
    // Puts back an earlier state (undo, redo, a failed edit).
    void Restore(Engine::Json data) { _data = std::move(data); }
    // The objects as a scene document (a template's root as its one object), for loading the view.
    Engine::Json AsScene() const;

    Engine::Json* Find(int64_t id);
    const Engine::Json* Find(int64_t id) const;
    // The entry holding `id` among its children; nullopt for a top-level entry (and for the root
    // of a template) or an unknown id.
    std::optional<int64_t> ParentOf(int64_t id) const;
    // Ids of the top-level entries, in file order (a template: its root).
    std::vector<int64_t> TopLevel() const;
    // A whole number no entry of the document uses (the largest one plus one).
    int64_t FreshId() const;

    // Adds `entry` (with its id set) as the last child of `parent`, or at the top level when
    // `parent` is empty (a template takes a second top-level object nowhere: it goes under the
    // root). False with `error` for an unknown parent or an id already used.
    bool Add(Engine::Json entry, std::optional<int64_t> parent, std::string& error);
    // Removes an entry with everything below it and clears the references to any of them.
    bool Remove(int64_t id, const Engine::TypeRegistry& types, std::string& error);
    // A copy of an entry and everything below it with fresh ids, placed right after the original;
    // references inside the copy to objects inside it point at the copies. The copy's id, or
    // nullopt with `error`.
    std::optional<int64_t> Duplicate(int64_t id, const Engine::TypeRegistry& types, std::string& error);
    // Moves an entry under another (or to the top level), refusing cycles and, in a template, a
    // second top-level object.
    bool Reparent(int64_t id, std::optional<int64_t> parent, std::string& error);

    // Every id in an entry and below it (its own first).
    static std::vector<int64_t> IdsIn(const Engine::Json& entry);

private:
    SceneDocument(Kind kind, Engine::Json data, std::string path)
        : _kind(kind), _data(std::move(data)), _path(std::move(path)) {}
    // Takes the entry with `id` out of the document (null when it is not there).
    std::optional<Engine::Json> Detach(int64_t id);
    // The list holding `id` and its index there.
    Engine::Json* ListOf(int64_t id, size_t& index);

    Kind _kind;
    Engine::Json _data;
    std::string _path;
};

}  // namespace Arcade
