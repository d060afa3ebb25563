#pragma once
// Where a loaded object and its components are written in the file they came from: the entry
// with the object's id, or, for an object a template instance made, the instance's entry and the
// object's path inside it (its settings go under the instance's overrides). The developer
// overlay and the editor both record edits in the file's own form through these.
#include <cstdint>
#include <string>

#include "platform/scene/FieldCodec.h"

namespace Engine {
class Component;
class SceneLoader;
class SceneObject;
class TypeRegistry;
}  // namespace Engine

namespace Arcade {

// The entry with `id` anywhere in a scene document ({"objects": [...]}, nested children included)
// or a template document ({"root": OBJECT}); null when there is none.
Engine::Json* FindEntry(Engine::Json& document, int64_t id);
const Engine::Json* FindEntry(const Engine::Json& document, int64_t id);

// A key escaped for a JSON pointer ("~" and "/").
std::string PointerKey(const std::string& key);

// Sets the value at a JSON pointer inside `target`, making the objects on the way that are missing
// (keys may be empty: "" is a template instance's root). False with `error` when the way runs into
// a value that is neither an object nor an array, or an array index is not there.
bool SetAtPointer(Engine::Json& target, const std::string& pointer, Engine::Json value, std::string& error);

struct EntryPlace {
    int64_t EntryId = 0;
    std::string InstancePath;  // "" for the entry's own object
    std::string TemplatePath;  // the template of the entry ("" for a plain object)
};

// Finds where `object` is written in `document` (the file its scene was loaded from). False with
// the reason in `note` when the file does not hold it (made at run time).
bool LocateEntry(const Engine::SceneLoader& loader, const Engine::Json& document, const Engine::SceneObject& object,
                 EntryPlace& place, std::string& note);

// The JSON pointer, inside the entry, of a component's setting `key` (a field name, or "enabled");
// "" with the reason in `note` when the file cannot hold it.
std::string ComponentPointer(const Engine::SceneLoader& loader, const Engine::TypeRegistry& types,
                             const Engine::Json& document, const Engine::Component& component, const std::string& key,
                             std::string& note);

// The JSON pointer, inside the entry, of an object setting: `entryKey` ("/active",
// "/transform/position") for an entry's own object, `overrideKey` ("object/active") for an object
// inside a template instance ("" when such an object cannot take it). "" with `note` otherwise.
std::string ObjectPointer(const Engine::SceneLoader& loader, const Engine::Json& document,
                          const Engine::SceneObject& object, const std::string& entryKey,
                          const std::string& overrideKey, EntryPlace& place, std::string& note);

}  // namespace Arcade
