#pragma once
// Scene, template and asset files: loading into a world, and writing back.
//
// All paths are relative to the assets folder (e.g. "scenes/Game.scene.json") and resolve through
// its ContentFolder: a path that is absolute, climbs out with "..", leads out through a symbolic
// link, or names anything but a regular file is refused. Each file holds one thing, told apart by
// its keys:
//
//   scene     {"objects": [OBJECT, ...]}
//   template  {"root": OBJECT}                      -> an Engine::Template asset named after the file
//   asset     {"type": "FloatVariable", "name": "MoveSpeed", "fields": {"InitialValue": 3.5}}
//             ("name" defaults to the file name without its extensions; names are unique per world)
//
//   OBJECT    {"id": 7, "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//              "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//              "components": [{"type": "BoxCollider", "enabled": true, "fields": {"Size": [2, 1, 2]}}],
//              "children": [OBJECT, ...]}
//   rotation is [x, y, z] Euler degrees or [x, y, z, w] quaternion. Every key is optional.
//   Hierarchy: children nest. A root-level entry may instead name its parent by id ("parent": 3),
//   which suits generated files; cycles are refused.
//   Ids are whole numbers, unique within one file; references inside the file use them (see
//   FieldCodec.h). An object without an id cannot be referenced; saving gives every object one.
//
//   Template instance: {"id": 9, "template": "templates/Gen.template.json", "name": .., "transform": ..,
//              "overrides": {"": {"Giver": {"Interval": 0.5}}, "Pile/Slot": {"StackHolder": {..}}},
//              "components": [..extra components on the instance root..], "children": [..extra..]}
//   Override keys are object paths inside the template ("" is its root); per component type the
//   fields to change (the first component of that type; "Type#1" for the second), and "enabled"
//   for its enabled flag. Under "object", an object inside the instance gets its own settings:
//   {"Pile": {"object": {"active": false, "tag": "Stack", "layer": 3}}} (the instance root takes
//   them, and its placement, from the keys of its entry). Objects inside an instance are
//   referenced as {"object": 9, "path": "Pile/Slot"}. In such paths a name stands for the first
//   child of that name; "Slot[2]" for the third child called "Slot" (when no child is called
//   "Slot[2]" itself).
//
// Load order: every object and component is created and every field set (references resolve
// because everything exists by then), then set-up and enable run in creation order. Any problem
// fails the whole load: nothing of the file is left in the scene, and assets first loaded by the
// failed call are removed again. Every problem found is counted; the first MaxListedProblems are
// listed, followed by one line with the count of the rest.
//
// Limits of one load (a scene, or an asset with everything it pulls in), so hostile content gets
// a clear problem instead of exhausting the stack or memory (LoadLimits): objects nest at most
// MaxNesting levels counted across template files, at most MaxObjects objects are made (template
// copies included), every file is at most ContentFolder::MaxDocumentBytes, and all files read
// together at most MaxBytes.
//
// Values outside a field's declared range (a designer's slider) are loaded as given and reported
// as warnings (Warnings()); wrong types, unknown fields and broken references are problems.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/ContentFiles.h"
#include "platform/scene/TypeRegistry.h"

namespace Engine {

class Scene;
class SceneObject;
class Template;
class Transform;
class World;
class SaveWriter;

struct ContentProblem {
    std::string File;  // relative to the assets folder (or as given for text loads)
    std::string Path;  // JSON path, "" for the whole file
    std::string Reason;
    // "file: path: reason"
    std::string ToString() const;
};

enum class ContentKind { Unknown, Scene, Template, Asset };

// What one load may use (see the header comment); the defaults suit any real content.
struct LoadLimits {
    int MaxNesting = 200;
    size_t MaxObjects = 200000;
    std::uintmax_t MaxBytes = 64u * 1024u * 1024u;
    // A load that has found this many problems stops reading (its result is a failure anyway).
    size_t MaxProblems = 10000;
};

class SceneLoader {
public:
    static constexpr size_t MaxListedProblems = 50;
    // Reserved keys of template instance overrides (see the header comment).
    static constexpr std::string_view InstanceObjectKey = "object";
    static constexpr std::string_view InstanceEnabledKey = "enabled";

    // `types` must outlive the loader; the loader also installs the registry's reference remapper
    // on the world, so World::Instantiate remaps registered Ref fields.
    SceneLoader(World& world, const TypeRegistry& types, std::filesystem::path assetsRoot);
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    World& GetWorld() const { return _world; }
    const TypeRegistry& Types() const { return _types; }
    const std::filesystem::path& AssetsRoot() const { return _root; }

    void SetLimits(const LoadLimits& limits) { _limits = limits; }
    const LoadLimits& Limits() const { return _limits; }

    // Edit mode (tools): loaded objects stay inactive (no Awake/OnEnable/Start; assets are not enabled).
    void SetEditMode(bool edit);
    bool EditMode() const { return _editMode; }

    // Loads a scene file into `scene` (its objects become roots of it). False on any problem, with
    // nothing added. Problems() lists them (cleared at the start of every call).
    bool LoadScene(const std::string& path, Scene& scene);
    // The same from text (tests, fuzzing); `file` names it in problems and is never read.
    bool LoadSceneText(const std::string& text, const std::string& file, Scene& scene);
    // An asset or template file, loaded once: later calls return the same asset. Null on problems.
    Asset* LoadAsset(const std::string& path);
    Template* LoadTemplate(const std::string& path);

    // The problems of the last call: at most MaxListedProblems, then one "... and N more" entry
    // (and a last one when the load stopped at LoadLimits::MaxProblems).
    const std::vector<ContentProblem>& Problems() const { return _problems; }
    // How many problems the last call found (all of them, listed or not).
    size_t ProblemCount() const { return _problemCount; }
    // Warnings of the last call (same listing limit); they do not fail a load.
    const std::vector<ContentProblem>& Warnings() const { return _warnings; }
    size_t WarningCount() const { return _warningCount; }
    const ContentFolder& Content() const { return _content; }

    // JSON arrays and objects nested deeper than this are refused before parsing (the parser's
    // copies recurse); real content stays far below it.
    static constexpr size_t MaxJsonDepth = 1000;
    // Parses content text; false with `reason` for bad syntax or nesting beyond MaxJsonDepth.
    // `errorByte` gets the offset of a syntax error (0 otherwise).
    static bool ParseJson(const std::string& text, Json& out, std::string& reason, size_t& errorByte);

    // What a file holds, from its keys (Unknown when it is not a JSON object of a known shape).
    static ContentKind KindOf(const Json& document);
    // Normalised relative path, or nullopt (with `reason`) for absolute paths and paths leaving the folder.
    static std::optional<std::string> CheckPath(const std::string& path, std::string& reason) {
        return ContentFolder::Normalise(path, reason);
    }

    // ---- writing back ----
    // The scene's root objects as a scene document (ids kept from the load, new ones for new objects;
    // template instances written as references with the fields that differ as overrides).
    Json SaveScene(const Scene& scene);
    // One registered field of `instance` (a component or asset) as `scene`'s file writes it:
    // references to the scene's objects as ids or instance paths. Null, with `problem`, when the
    // field is unknown or it refers to an object that has no id from a file (one made at run time).
    Json SaveFieldValue(const Scene& scene, const Object& instance, const std::string& field, std::string& problem);
    Json SaveAsset(const Asset& asset);
    Json SaveTemplate(const Template& templ);
    // The file an asset or template was loaded from ("" for assets made by code).
    std::string PathOf(const Asset& asset) const;
    // Writes JSON text (2-space indent, trailing newline) atomically. False (problem recorded) on failure.
    bool WriteFile(const std::string& path, const Json& document);
    // The asset or template loaded from `path` (normalised), or null.
    Asset* Loaded(const std::string& path) const;
    // Drops the asset or template loaded from `path`, so that the next load reads its file again
    // (after an editor wrote it); references to the old one read empty. False when none was loaded.
    bool Forget(const std::string& path);
    // Every asset and template loaded from a file, by path.
    std::vector<std::pair<std::string, Asset*>> LoadedFiles() const;

    // The id an object had in its file (or got when saved); nullopt for objects never loaded or saved.
    std::optional<int64_t> IdOf(const SceneObject& object) const;
    // The object at `path` below `root` ("Pile/Slot", "Pile/Slot[2]"; see the header comment).
    static Transform* FindInstanceObject(const Transform& root, std::string_view path);
    // The template file an object is an instance root of ("" when it is not one).
    std::string TemplateOf(const SceneObject& object) const;
    // A root object of `scene` by id.
    SceneObject* FindById(const Scene& scene, int64_t id) const;

private:
    struct FileLoad;
    struct ObjectMeta {
        int64_t Id = 0;
        bool HasId = false;
        std::string TemplatePath;  // set on template instance roots
    };
    struct PendingFields;

    bool LoadSceneDocument(const Json& doc, const std::string& file, Scene& scene);
    Asset* LoadFile(const std::string& path, FileLoad* from, const std::string& fromPath);
    Asset* LoadAssetDocument(const Json& doc, const std::string& path, FileLoad& fl);
    Template* LoadTemplateDocument(const Json& doc, const std::string& path, FileLoad& fl);
    // Builds one object entry into `target` (already created); records fields for the second pass.
    void BuildObject(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl, bool isRoot);
    // The parts of an entry, in the order BuildObject applies them.
    void CheckObjectKeys(const Json& entry, const std::string& path, FileLoad& fl);
    void BuildInstance(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl, ObjectMeta& meta);
    void ReadId(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl, ObjectMeta& meta);
    void ReadObjectSettings(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl, bool isRoot);
    void BuildComponents(const Json& list, const std::string& path, SceneObject& target, FileLoad& fl);
    void BuildChildren(const Json& list, const std::string& path, SceneObject& target, FileLoad& fl);
    // Counts `count` more objects against this load's limit; false (problem recorded) past it.
    bool TakeObjects(size_t count, const std::string& path, FileLoad& fl);
    // True once this load has found MaxProblems problems (reported once): callers stop reading.
    bool GaveUp(FileLoad& fl);
    // Sets each named field of `instance` (of registered type `info`); `path` is the JSON path of `fields`.
    void ReadFields(const TypeInfo* info, Object& instance, const Json& fields, ReadContext& ctx,
                    const std::string& path);
    void Report(ContentProblem problem);
    void ReportWarning(ContentProblem warning);
    void ClearProblems();
    void ApplyFields(FileLoad& fl);
    void ApplyOverrides(const Json& overrides, const std::string& path, SceneObject& instance, FileLoad& fl);
    void ApplyObjectOverride(const Json& settings, const std::string& path, SceneObject& target, FileLoad& fl);
    void CloneInto(const SceneObject& source, SceneObject& target, ReferenceMap& map);
    void RemapTree(SceneObject& root, const ReferenceMap& map);
    bool ReadTransform(const Json& t, const std::string& path, SceneObject& target, FileLoad& fl);
    void BeginTransaction();
    void EndTransaction(bool ok);
    bool ParseFile(const std::string& path, Json& out, FileLoad* from, const std::string& fromPath);

    Json SaveObject(const SceneObject& object, SaveWriter& writer);
    Json SaveComponents(const SceneObject& object, size_t first, SaveWriter& writer);
    void SaveInstanceDiff(const SceneObject& instance, const SceneObject& original, const std::string& path,
                          Json& overrides, Json& extras, SaveWriter& writer);
    Json FieldsOf(const Object& instance, WriteContext& ctx, bool onlyChanged);

    World& _world;
    const TypeRegistry& _types;
    std::filesystem::path _root;
    bool _editMode = false;
    ContentFolder _content;
    LoadLimits _limits;
    std::vector<ContentProblem> _problems;
    size_t _problemCount = 0;
    std::vector<ContentProblem> _warnings;
    size_t _warningCount = 0;
    // This load's use of its limits (reset when the outermost call starts).
    int _depth = 0;
    size_t _loadObjects = 0;
    std::uintmax_t _loadBytes = 0;
    bool _gaveUp = false;

    std::unordered_map<std::string, Ref<Asset>> _byPath;
    std::unordered_map<const Asset*, std::string> _pathOf;
    std::unordered_map<uint64_t, ObjectMeta> _meta;  // by object instance id
    std::unordered_set<std::string> _loading;        // files being loaded (cycles of templates)
    std::vector<std::string> _transactionAssets;     // paths first loaded by the current call
    int _transactionDepth = 0;
};

}  // namespace Engine
