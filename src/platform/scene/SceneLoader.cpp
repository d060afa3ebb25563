/*
 * Builds scenes, templates and assets from JSON files and undoes the whole load when any problem
 * is reported. Each file gets a FileLoad holding its ids and its postponed work: the object tree
 * is built first, then parent links, component fields and template overrides are applied, so
 * references can point forwards. A reference to another file re-enters LoadFile, which answers
 * from the assets already loaded by path. The problem count, depth, object and byte budgets live
 * on the loader and span all nested files; the public load calls reset them through ClearProblems.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/CloseNames.h"
#include "platform/scene/FieldCodec.h"

namespace Engine {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the suffix.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The names of the registered types of one kind that a file may name (abstract components left out).
std::vector<std::string_view> TypeNames(const TypeRegistry& types, TypeKind kind) {
    std::vector<std::string_view> names;
    // Used for the "did you mean" hints, so a type that has no create function is left out: naming
    // it would lead to the next error.
    for (const auto& t : types.Types()) {
        if (t->Kind != kind) continue;
        if (kind == TypeKind::Component && !t->CreateComponent) continue;
        if (kind == TypeKind::Asset && !t->CreateAsset) continue;
        names.push_back(t->Name);
    }
    return names;
}

std::vector<std::string_view> FieldNames(const TypeInfo& info) {
    std::vector<std::string_view> names;
    for (const auto& f : info.Fields) names.push_back(f.Name);
    return names;
}

// "unknown key "k"", with a hint when it is close to one of the keys allowed there.
std::string UnknownKey(const std::string& key, std::initializer_list<std::string_view> known) {
    return "unknown key " + Quote(key) + DidYouMean(key, std::vector<std::string_view>(known));
}

// File name without folders and without any extension ("templates/Coin.template.json" -> "Coin").
std::string StemOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // Cuts at the first dot, so "Coin.template.json" and "Coin.json" both give "Coin", and the
    // second of them to load is refused as a duplicate name unless it is an asset file with its
    // own "name".
    auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

// Walks one path segment per round, from the root's children downwards; the root's own name is not
// part of the path. The step through Owner() yields a non-const Transform from the const argument.
// Returns null as soon as a segment matches no child.
Transform* SceneLoader::FindInstanceObject(const Transform& root, std::string_view path) {
    if (!root.HasOwner()) return nullptr;
    Transform* at = &root.Owner().GetTransform();
    while (true) {
        const size_t slash = path.find('/');
        // Without a slash, `slash` is npos and substr takes the whole remainder, which makes this
        // the last segment.
        const std::string_view segment = path.substr(0, slash);
        Transform* next = nullptr;
        // An exact name wins over the index form, so a child really called "Slot[1]" can still be
        // reached. Among children of equal name the first one is taken.
        for (const auto& child : at->Owner().Children()) {
            if (child->Name == segment) {
                next = &child->GetTransform();
                break;
            }
        }
        // "Name[n]": the n-th (from 0) of the children called Name, when none is called that itself.
        if (!next && segment.size() >= 3 && segment.back() == ']') {
            const size_t open = segment.rfind('[');
            // For "Slot[12]" the size is 8 and `open` is 4, so this takes 2 characters from
            // position 5: "12". The closing bracket is dropped, and "Slot[]" gives an empty string
            // that fails the number test.
            const std::string_view digits = open == std::string_view::npos
                                                ? std::string_view()
                                                : segment.substr(open + 1, segment.size() - open - 2);
            size_t n = 0;
            // At most six digits keeps n below a million, so the sum below cannot overflow.
            const bool isNumber = !digits.empty() && digits.size() <= 6 &&
                                  digits.find_first_not_of("0123456789") == std::string_view::npos;
            if (isNumber) {
                for (char d : digits) n = n * 10 + static_cast<size_t>(d - '0');
                const std::string_view name = segment.substr(0, open);
                for (const auto& child : at->Owner().Children()) {
                    // The counter drops only on a name match, because && skips it otherwise. For
                    // "Slot[2]" the matching children see n as 2, 1 and 0, and the third is taken.
                    if (child->Name == name && n-- == 0) {
                        next = &child->GetTransform();
                        break;
                    }
                }
            }
        }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return next;
        at = next;
        path = path.substr(slash + 1);
    }
}

// An empty path stands for the file as a whole and is shown as "(file)".
std::string ContentProblem::ToString() const {
    return File + ": " + (Path.empty() ? std::string("(file)") : Path) + ": " + Reason;
}

// ---- one file being read ----

struct SceneLoader::PendingFields {
    // Fields of one component, kept until the file's objects all exist. `Fields` points into the
    // parsed document, which must stay alive and unchanged until ApplyFields has run.
    Component* Target = nullptr;
    const Json* Fields = nullptr;
    std::string Path;
};

// The state of one file while it is read, and the ReadContext its field codecs see. Problems gain
// the file name here and go on to the loader's shared list. A nested file gets a FileLoad of its
// own, so its ids and postponed work do not mix with those of the file that refers to it.
struct SceneLoader::FileLoad final : ReadContext {
    struct Overrides {
        // Held as a Ref and checked again before use, since the overrides are applied well after
        // the instance was made.
        Ref<SceneObject> Instance;
        const Json* Values = nullptr;
        std::string Path;
    };
    struct ParentLink {
        Ref<SceneObject> Child;
        const Json* Parent = nullptr;
        std::string Path;
    };

    FileLoad(SceneLoader& loader, std::string file)
        : ReadContext(loader._types), Loader(loader), File(std::move(file)) {}

    SceneLoader& Loader;
    std::string File;
    // Ids count per file: the same number in a scene and in a template names two different
    // objects. Asset documents fill nothing in, so an object id used in one is reported as
    // dangling.
    std::unordered_map<int64_t, SceneObject*> Ids;
    std::vector<PendingFields> Pending;
    std::vector<Overrides> InstanceOverrides;
    std::vector<ParentLink> Parents;
    bool AllowParents = false;  // scene files only

    void Problem(const std::string& path, std::string reason) override {
        Loader.Report({File, path, std::move(reason)});
    }
    void Warning(const std::string& path, std::string reason) override {
        Loader.ReportWarning({File, path, std::move(reason)});
    }
    const ContentFolder* Content() const override { return &Loader._content; }

    SceneObject* ResolveObject(const Json& value, const std::string& path) override {
        if (value.is_null()) return nullptr;
        // Both forms end up in the same two pointers: 7 gives the id alone, while {"object": 7,
        // "path": "Pile/Slot"} also gives a path to walk from object 7.
        const Json* id = &value;
        const Json* sub = nullptr;
        if (value.is_object()) {
            if (!value.contains("object")) {
                Problem(path, "an object reference needs \"object\" (an id)");
                return nullptr;
            }
            id = &value["object"];
            if (value.contains("path")) sub = &value["path"];
        }
        if (!id->is_number_integer()) {
            Problem(path, "expected an object id (a whole number), got " + detail::JsonKindName(*id));
            return nullptr;
        }
        // Finds only objects whose entry has been read already, which is why fields, overrides and
        // parent links wait until the tree is complete.
        auto it = Ids.find(id->get<int64_t>());
        if (it == Ids.end()) {
            Problem(path, "dangling reference: no object with id " + id->dump() + " in this file");
            return nullptr;
        }
        SceneObject* o = it->second;
        if (sub) {
            if (!sub->is_string()) {
                Problem(path + ".path", "expected a path of object names like \"Pile/Slot\"");
                return nullptr;
            }
            const std::string p = sub->get<std::string>();
            // An empty path means the object with the id itself.
            if (!p.empty()) {
                Transform* t = FindInstanceObject(o->GetTransform(), p);
                if (!t) {
                    Problem(path + ".path", "dangling reference: object " + id->dump() + " has no child " + Quote(p));
                    return nullptr;
                }
                o = &t->Owner();
            }
        }
        return o;
    }

    Asset* ResolveAsset(const Json& value, const std::string& path) override {
        if (!value.is_string()) {
            Problem(path, "expected an asset path or name, got " + detail::JsonKindName(value));
            return nullptr;
        }
        const std::string s = value.get<std::string>();
        // The ending decides between the two forms. A path is loaded now, if it is not loaded yet,
        // with this file as the one to blame; other text must be the name of an asset already in
        // the world's registry.
        if (EndsWith(s, ".json")) return Loader.LoadFile(s, this, path);
        if (Asset* a = Loader._world.Assets().Find(s)) return a;
        Problem(path, "dangling reference: no asset named " + Quote(s) + " is loaded (give a path ending in .json)");
        return nullptr;
    }
};

// ---- set-up ----

SceneLoader::SceneLoader(World& world, const TypeRegistry& types, std::filesystem::path assetsRoot)
    : _world(world), _types(types), _root(std::move(assetsRoot)), _content(_root) {
    _types.InstallReferenceRemapper(_world);
}

// Compares with the current mode, so a repeated call with the same value does nothing and each
// suspend is matched by one resume.
void SceneLoader::SetEditMode(bool edit) {
    // Held suspended for the loader's world: nothing loaded in edit mode ever activates.
    if (edit && !_editMode) _world.SuspendActivation();
    if (!edit && _editMode) _world.ResumeActivation();
    _editMode = edit;
}

namespace {

// Keeps a list short: the first MaxListedProblems entries, then one entry counting the rest.
void AddListed(std::vector<ContentProblem>& list, size_t& count, ContentProblem item, const char* what) {
    // The count covers entries that are not listed too, since success is judged by it and not by
    // the list's length.
    ++count;
    if (count <= SceneLoader::MaxListedProblems) {
        list.push_back(std::move(item));
        return;
    }
    const size_t more = count - SceneLoader::MaxListedProblems;
    ContentProblem summary{item.File, "",
                           "... and " + std::to_string(more) + " more " + what + (more == 1 ? "" : "s") +
                               " (only the first " + std::to_string(SceneLoader::MaxListedProblems) + " are listed)"};
    // The first entry past the limit appends the summary; later ones replace the last entry with a
    // new count. Three past the limit, it reads "... and 3 more problems". The summary carries the
    // file name of the newest item.
    if (more == 1) {
        list.push_back(std::move(summary));
    } else {
        list.back() = std::move(summary);
    }
}

}  // namespace

void SceneLoader::Report(ContentProblem problem) { AddListed(_problems, _problemCount, std::move(problem), "problem"); }

void SceneLoader::ReportWarning(ContentProblem warning) {
    AddListed(_warnings, _warningCount, std::move(warning), "warning");
}

// Resets the budgets along with the lists, so it belongs at the start of a public load. LoadFile
// must not call it: a nested file would wipe the problems and the spent budgets of the file that
// refers to it.
void SceneLoader::ClearProblems() {
    _problems.clear();
    _problemCount = 0;
    _warnings.clear();
    _warningCount = 0;
    _depth = 0;
    _loadObjects = 0;
    _loadBytes = 0;
    _gaveUp = false;
}

// Asked between objects, so reading stops at the next object entry after the limit is reached and
// not in the middle of one. The flag keeps the closing message to one per load.
bool SceneLoader::GaveUp(FileLoad& fl) {
    if (_problemCount < _limits.MaxProblems) return false;
    if (!_gaveUp) {
        _gaveUp = true;
        // Listed whatever the listing limit: it says why the count ends here.
        _problems.push_back(
            {fl.File, "", "stopped reading after " + std::to_string(_limits.MaxProblems) + " problems"});
        ++_problemCount;
    }
    return true;
}

// Charges objects to the load before they are created; callers must not create them when this
// returns false. A refusal is reported as a problem, so the load as a whole fails.
bool SceneLoader::TakeObjects(size_t count, const std::string& path, FileLoad& fl) {
    // The min keeps the unsigned subtraction from wrapping once the count sits above the limit.
    // With a limit of 100 and 90 taken, 10 more pass and 11 are refused. The count then becomes
    // 101, which leaves room for 0, and later refusals are silent because 101 is over 100.
    if (count > _limits.MaxObjects - std::min(_loadObjects, _limits.MaxObjects)) {
        if (_loadObjects <= _limits.MaxObjects) {
            fl.Problem(path, "this load makes more than " + std::to_string(_limits.MaxObjects) +
                                 " objects (templates that instance each other many times?); the rest is refused");
        }
        _loadObjects = _limits.MaxObjects + 1;  // report once per load
        return false;
    }
    _loadObjects += count;
    return true;
}

// Visits the keys of the JSON and not the fields of the type, so a field the file leaves out keeps
// the value it has: the constructor's or the one copied from a template. Without type information
// each key is reported as unknown. A bad key does not stop the others.
void SceneLoader::ReadFields(const TypeInfo* info, Object& instance, const Json& fields, ReadContext& ctx,
                             const std::string& path) {
    std::string fpath;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // The dot is left out when there is no path before it, which gives "Speed" and not
        // ".Speed".
        fpath.assign(path).append(path.empty() ? "" : ".").append(it.key());
        const FieldInfo* f = info ? info->FindField(it.key()) : nullptr;
        if (!f) {
            ctx.Problem(
                fpath, "unknown field " + Quote(it.key()) +
                           (info ? " on type " + info->Name + DidYouMean(it.key(), FieldNames(*info)) : std::string()));
            continue;
        }
        detail::CheckRange(*f, it.value(), ctx, fpath);  // a warning at most: the value still loads
        f->Read(TypeInfo::InstancePtr(instance), it.value(), ctx, fpath);
    }
}

// Judges by top-level keys alone, in a fixed order: a document with both "root" and "type" counts
// as a template, and "objects" beats both. The values are not checked here; the readers of each
// kind do that.
ContentKind SceneLoader::KindOf(const Json& doc) {
    if (!doc.is_object()) return ContentKind::Unknown;
    if (doc.contains("objects")) return ContentKind::Scene;
    if (doc.contains("root")) return ContentKind::Template;
    if (doc.contains("type")) return ContentKind::Asset;
    return ContentKind::Unknown;
}

// Drops one loaded file so that the next request for its path reads it again. A path that fails
// CheckPath counts as not loaded, and its reason is not reported.
bool SceneLoader::Forget(const std::string& path) {
    std::string reason;
    const auto norm = CheckPath(path, reason);
    const auto found = norm ? _byPath.find(*norm) : _byPath.end();
    if (found == _byPath.end()) return false;
    if (Asset* a = found->second.Get()) {
        // The entry keyed by the pointer goes first, while the asset is still there; Remove then
        // needs its name.
        _pathOf.erase(a);
        _world.Assets().Remove(a->Name);
    }
    _byPath.erase(found);
    return true;
}

// Calls may nest. Only the outermost pair clears the list or acts on it, so assets loaded by inner
// calls share the fate of the outer one.
void SceneLoader::BeginTransaction() {
    if (_transactionDepth++ == 0) _transactionAssets.clear();
}

void SceneLoader::EndTransaction(bool ok) {
    // The `ok` of an inner call is ignored here; the outermost caller has to pass a value that
    // covers the inner results.
    if (--_transactionDepth > 0) return;
    if (!ok) {
        // Assets first loaded by a failed call go again, newest first (their Refs read empty).
        for (auto it = _transactionAssets.rbegin(); it != _transactionAssets.rend(); ++it) {
            auto found = _byPath.find(*it);
            // The path may have been dropped by Forget since it was noted, and then there is
            // nothing left to undo.
            if (found == _byPath.end()) continue;
            if (Asset* a = found->second.Get()) {
                _pathOf.erase(a);
                _world.Assets().Remove(a->Name);
            }
            _byPath.erase(found);
        }
    }
    _transactionAssets.clear();
}

// Errors come back through `reason` and not through the problem list, so callers without a loader,
// such as ReadProject, can use it. `errorByte` stays 0 when there is no position to show.
bool SceneLoader::ParseJson(const std::string& text, Json& out, std::string& reason, size_t& errorByte) {
    errorByte = 0;
    // Measured on the raw text, so a document that nests too deep is refused before any value is
    // built from it.
    if (JsonNestingDepth(text, MaxJsonDepth) > MaxJsonDepth) {
        reason = "values nest deeper than " + std::to_string(MaxJsonDepth) + " levels of lists and objects";
        return false;
    }
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        errorByte = e.byte;
        reason = "not valid JSON";
        return false;
    } catch (const Json::exception& e) {
        // Valid syntax the parser still refuses, such as a number too large for a double.
        reason = std::string("unreadable JSON: ") + e.what();
        return false;
    }
    return true;
}

// Reads and parses one file for the load in progress. A file that cannot be read is reported where
// it is referred to, if anything refers to it. One that cannot be parsed is reported under its own
// name, with a second problem at the reference, so both ends can be found.
bool SceneLoader::ParseFile(const std::string& path, Json& out, FileLoad* from, const std::string& fromPath) {
    auto report = [&](const std::string& file, const std::string& p, const std::string& reason) {
        Report({file, p, reason});
    };
    const std::string where = from ? from->File : path;
    std::string text;
    std::string reason;
    // What is left of the byte budget of this load; the min stops the unsigned subtraction from
    // wrapping. The smaller of this and the limit for one document then applies.
    const std::uintmax_t left = _limits.MaxBytes - std::min(_loadBytes, _limits.MaxBytes);
    const std::uintmax_t limit = std::min(left, ContentFolder::MaxDocumentBytes);
    if (!_content.Read(path, limit, text, reason)) {
        // Tells a spent budget from other read errors by the word " limit" in the message of Read,
        // and only when the budget was the tighter bound. Rewording that message would let the raw
        // reason through instead of the one about this load.
        if (limit < ContentFolder::MaxDocumentBytes && reason.find(" limit") != std::string::npos) {
            reason = "reading " + Quote(path) + " would take this load past " + DescribeByteCount(_limits.MaxBytes) +
                     " of content files";
        }
        report(where, from ? fromPath : "", reason);
        return false;
    }
    // Charged before parsing, so a file that turns out to be invalid uses up budget too.
    _loadBytes += text.size();
    size_t errorByte = 0;
    if (!ParseJson(text, out, reason, errorByte)) {
        if (errorByte > 0) {
            // Line and column help more than a byte offset.
            size_t line = 1, col = 1;
            for (size_t i = 0; i + 1 < errorByte && i < text.size(); ++i) {
                if (text[i] == '\n') {
                    ++line;
                    col = 1;
                } else {
                    ++col;
                }
            }
            reason += " (line " + std::to_string(line) + ", column " + std::to_string(col) + ")";
        }
        report(path, "", reason);
        if (from) from->Problem(fromPath, "cannot load " + Quote(path) + " (see the problems of that file)");
        return false;
    }
    return true;
}

// ---- scenes ----

bool SceneLoader::LoadScene(const std::string& path, Scene& scene) {
    ClearProblems();
    std::string reason;
    auto norm = CheckPath(path, reason);
    if (!norm) {
        Report({path, "", reason});
        return false;
    }
    Json doc;
    if (!ParseFile(*norm, doc, nullptr, "")) return false;
    return LoadSceneDocument(doc, *norm, scene);
}

bool SceneLoader::LoadSceneText(const std::string& text, const std::string& file, Scene& scene) {
    // `file` is just a label for the problems here, and the text is not charged to the byte
    // budget; files it refers to are.
    ClearProblems();
    Json doc;
    std::string reason;
    size_t errorByte = 0;
    if (!ParseJson(text, doc, reason, errorByte)) {
        Report({file, "", reason + (errorByte ? " at byte " + std::to_string(errorByte) : std::string())});
        return false;
    }
    return LoadSceneDocument(doc, file, scene);
}

// Returns before BeginTransaction when the document is no scene at all. Past that point each way
// out has to run both EndTransaction and ResumeActivation, so bad entries are reported and
// skipped, and the outcome is decided at the end.
bool SceneLoader::LoadSceneDocument(const Json& doc, const std::string& file, Scene& scene) {
    FileLoad fl(*this, file);
    fl.AllowParents = true;
    if (KindOf(doc) != ContentKind::Scene) {
        fl.Problem("", doc.is_object() ? "not a scene file (a scene has an \"objects\" list)"
                                       : "not a scene file (expected a JSON object)");
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects" && it.key() != "name")
            fl.Problem(it.key(), UnknownKey(it.key(), {"objects", "name"}));
    }
    const Json& objects = doc["objects"];
    if (!objects.is_array()) {
        fl.Problem("objects", "expected a list of objects, got " + detail::JsonKindName(objects));
        return false;
    }
    BeginTransaction();
    // Objects stay inactive until fields and references are set; otherwise components could start
    // on half-read values, or in a scene about to be torn down.
    _world.SuspendActivation();
    // The objects this call created at the top level, so that a failure removes these and leaves
    // the rest of `scene` alone.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const std::string path = "objects[" + std::to_string(i) + "]";
        const Json& entry = objects[i];
        if (!entry.is_object()) {
            fl.Problem(path, "expected an object entry, got " + detail::JsonKindName(entry));
            continue;
        }
        // A spent budget or too many problems ends the loop, but what exists so far still goes
        // through the steps below, where the failure is noticed and the objects are removed.
        if (!TakeObjects(1, path, fl) || GaveUp(fl)) break;
        SceneObject& o = scene.CreateObject("SceneObject");
        roots.emplace_back(&o);
        BuildObject(entry, path, o, fl, true);
    }
    // Parents named by id, after every object exists.
    for (auto& link : fl.Parents) {
        SceneObject* child = link.Child.Get();
        if (!child || link.Parent->is_null()) continue;
        SceneObject* parent = fl.ResolveObject(*link.Parent, link.Path + ".parent");
        if (!parent) continue;
        // Links are made one by one, so the test sees the earlier ones. If A names B as parent and
        // B names A, A goes under B first; then A is found inside B, and the second link is
        // reported.
        if (parent == child || parent->GetTransform().IsChildOf(child->GetTransform())) {
            fl.Problem(link.Path + ".parent", "parent cycle: object " + link.Parent->dump() + " is " +
                                                  (parent == child ? "the object itself" : "inside this object"));
            continue;
        }
        child->GetTransform().SetParent(&parent->GetTransform(), false);
    }
    ApplyFields(fl);
    // Warnings do not count, so a scene with values outside their range still loads.
    const bool ok = _problemCount == 0;
    if (!ok) {
        // Entries may have been parented to one another by now. The first pass destroys those
        // without a parent; the second takes any still alive. Reading through the Ref each time
        // skips an object that has already gone with its parent.
        for (auto& r : roots) {
            if (SceneObject* o = r.Get(); o && !o->Parent()) _world.DestroyNow(*o);
        }
        for (auto& r : roots) {
            if (SceneObject* o = r.Get()) _world.DestroyNow(*o);
        }
    }
    EndTransaction(ok);
    // Assets are enabled before activation resumes, so components that start then find them ready.
    if (ok && !_editMode) _world.Assets().EnableAll();
    _world.ResumeActivation();
    return ok;
}

// Fills an object that already exists and has been paid for in TakeObjects. The order matters: the
// template is copied first, so keys of the entry itself win over it. With a template that is
// inactive and an entry saying "active": true, the object ends up active. Listed components and
// children are then added to the copied ones. Fields are not read here but left to ApplyFields.
void SceneLoader::BuildObject(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl,
                              bool isRoot) {
    // Counted across every file of the load: a template instanced inside a template nests too.
    if (_depth >= _limits.MaxNesting) {
        fl.Problem(path, "objects nest deeper than " + std::to_string(_limits.MaxNesting) +
                             " levels (counting the objects of templates inside templates)");
        return;
    }
    ++_depth;
    // Unknown keys are reported but do not stop the build, so one run shows the other problems of
    // the entry as well.
    CheckObjectKeys(entry, path, fl);
    ObjectMeta meta;
    if (entry.contains("template")) {
        BuildInstance(entry, path, target, fl, meta);
    } else if (entry.contains("overrides")) {
        fl.Problem(path + ".overrides", "overrides belong to template instances (no \"template\" given)");
    }
    ReadId(entry, path, target, fl, meta);
    // Comes after BuildInstance on purpose: if the template's root is itself an instance,
    // CloneInto has noted the inner template for this object, and this replaces it with the one
    // the entry names.
    if (meta.HasId || !meta.TemplatePath.empty()) _meta[target.InstanceId()] = meta;
    ReadObjectSettings(entry, path, target, fl, isRoot);
    if (entry.contains("components")) BuildComponents(entry["components"], path + ".components", target, fl);
    if (entry.contains("children")) BuildChildren(entry["children"], path + ".children", target, fl);
    --_depth;
}

void SceneLoader::CheckObjectKeys(const Json& entry, const std::string& path, FileLoad& fl) {
    static const char* const known[] = {"id",         "name",     "tag",    "layer",    "active",   "transform",
                                        "components", "children", "parent", "template", "overrides"};
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
            std::end(known)) {
            fl.Problem(path + "." + it.key(),
                       "unknown key " + Quote(it.key()) +
                           DidYouMean(it.key(), std::vector<std::string_view>(std::begin(known), std::end(known))));
        }
    }
}

namespace {

size_t CountObjects(const SceneObject& root) {
    size_t count = 0;
    // Uses its own stack instead of recursion; the result includes the root.
    std::vector<const SceneObject*> stack{&root};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& ch : o->Children()) stack.push_back(ch.get());
    }
    return count;
}

// One of an object's own settings ("tag", "layer", "active") read into `target`; false for any
// other key.
bool ReadOwnSetting(const std::string& key, const Json& value, const std::string& path, SceneObject& target,
                    ReadContext& ctx) {
    // The result says whether the key is known, not whether the value was good. A bad value is
    // reported here and still gives true, so that the caller does not add an "unknown key" problem
    // for it.
    if (key == "tag") {
        if (value.is_string()) {
            target.Tag = value.get<std::string>();
        } else {
            ctx.Problem(path, "expected a string, got " + detail::JsonKindName(value));
        }
    } else if (key == "layer") {
        int layer = 0;
        if (!ValueCodec<int>::Read(layer, value, ctx, path)) return true;
        if (layer < 0 || layer > 31) {
            ctx.Problem(path, "layer " + std::to_string(layer) + " is outside 0 to 31");
        } else {
            target.SetLayer(layer);
        }
    } else if (key == "active") {
        bool active = true;
        if (ValueCodec<bool>::Read(active, value, ctx, path)) target.SetActive(active);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// A template instance starts as a copy of the template's tree.
void SceneLoader::BuildInstance(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl,
                                ObjectMeta& meta) {
    // Copies the template's objects into `target`, after loading the file if needed. On a problem
    // it returns early with `meta` untouched, and BuildObject carries on with the plain object to
    // find further problems.
    const Json& t = entry["template"];
    const std::string tpath = path + ".template";
    if (!t.is_string()) {
        fl.Problem(tpath, "expected a template file path, got " + detail::JsonKindName(t));
        return;
    }
    std::string reason;
    const std::optional<std::string> norm = CheckPath(t.get<std::string>(), reason);
    if (!norm) {
        fl.Problem(tpath, reason);
        return;
    }
    // Must come before LoadFile, because a template is registered under its path before its tree
    // is built, and LoadFile would hand back the half-built one. If A contains B and B contains A,
    // A is still in `_loading` when B asks for it.
    if (_loading.count(*norm)) {
        fl.Problem(tpath, "template " + Quote(*norm) + " contains an instance of itself");
        return;
    }
    Asset* a = LoadFile(*norm, &fl, tpath);
    if (!a) return;
    auto* templ = dynamic_cast<Template*>(a);
    if (!templ) {
        fl.Problem(tpath, Quote(*norm) + " is an asset file, not a template");
        return;
    }
    // The instance root exists already; the copy adds the rest of the template's objects.
    if (!TakeObjects(CountObjects(templ->Root()) - 1, tpath, fl)) return;
    // Two passes: the map has to hold the full tree before references are rewritten, as a
    // component may refer to an object that is copied after it.
    ReferenceMap map;
    CloneInto(templ->Root(), target, map);
    RemapTree(target, map);
    meta.TemplatePath = *norm;
    if (entry.contains("overrides")) {
        // Overrides wait until the file's tree is complete, since their values may refer to other
        // objects of this file.
        fl.InstanceOverrides.push_back({Ref<SceneObject>(&target), &entry["overrides"], path + ".overrides"});
    }
}

void SceneLoader::ReadId(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl,
                         ObjectMeta& meta) {
    // An object without an id is fine; it just cannot be referred to by number.
    if (!entry.contains("id")) return;
    const Json& id = entry["id"];
    if (!id.is_number_integer()) {
        // The first object to use an id keeps it. A later duplicate is reported, and its own meta
        // gets no id.
        fl.Problem(path + ".id", "expected a whole number, got " + detail::JsonKindName(id));
    } else if (!fl.Ids.emplace(id.get<int64_t>(), &target).second) {
        fl.Problem(path + ".id", "duplicate id " + id.dump());
    } else {
        meta.Id = id.get<int64_t>();
        meta.HasId = true;
    }
}

// Name, tag, layer, active flag, transform and a parent named by id.
void SceneLoader::ReadObjectSettings(const Json& entry, const std::string& path, SceneObject& target, FileLoad& fl,
                                     bool isRoot) {
    // A missing key leaves `out` alone, so the object keeps the name copied from its template, or
    // the one it was created with.
    auto readText = [&](const char* key, std::string& out) {
        if (!entry.contains(key)) return;
        if (entry[key].is_string()) {
            out = entry[key].get<std::string>();
        } else {
            fl.Problem(path + "." + key, "expected a string, got " + detail::JsonKindName(entry[key]));
        }
    };
    readText("name", target.Name);
    for (const char* key : {"tag", "layer", "active"}) {
        if (entry.contains(key)) ReadOwnSetting(key, entry[key], path + "." + key, target, fl);
    }
    if (entry.contains("transform")) ReadTransform(entry["transform"], path + ".transform", target, fl);
    if (entry.contains("parent")) {
        // The root of a template is also built with isRoot set, so the flag of the file is needed
        // to tell it from a top-level scene entry.
        if (!isRoot || !fl.AllowParents) {
            fl.Problem(path + ".parent",
                       "only root-level entries of a scene may name a parent (nest children instead)");
        } else {
            // The parent may be listed later in the file, so just the JSON value is noted;
            // LoadSceneDocument resolves it after the last entry is built.
            fl.Parents.push_back({Ref<SceneObject>(&target), &entry["parent"], path});
        }
    }
}

// Creates the listed components in file order and postpones their fields. An entry that cannot be
// used is reported and skipped. On a template instance these come on top of the copied components;
// changing a copied one is the job of "overrides".
void SceneLoader::BuildComponents(const Json& list, const std::string& path, SceneObject& target, FileLoad& fl) {
    if (!list.is_array()) {
        fl.Problem(path, "expected a list of components, got " + detail::JsonKindName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string cpath = path + "[" + std::to_string(i) + "]";
        const Json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            fl.Problem(cpath, "a component needs \"type\" (a registered component type name)");
            continue;
        }
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                fl.Problem(cpath + "." + it.key(), UnknownKey(it.key(), {"type", "enabled", "fields"}));
            }
        }
        const std::string typeName = c["type"].get<std::string>();
        // The kind is tested as well, because assets are found in the same registry by name.
        const TypeInfo* info = _types.Find(std::string_view(typeName));
        if (!info || info->Kind != TypeKind::Component) {
            fl.Problem(cpath + ".type", "unknown component type " + Quote(typeName) +
                                            DidYouMean(typeName, TypeNames(_types, TypeKind::Component)));
            continue;
        }
        // The Transform is registered as a component type like others, so without this test a file
        // could add a second one to the object.
        if (info->Cpp == std::type_index(typeid(Transform))) {
            fl.Problem(cpath + ".type", "every object has its Transform; give it in \"transform\"");
            continue;
        }
        if (!info->CreateComponent) {
            fl.Problem(cpath + ".type", "component type " + Quote(typeName) + " is abstract and cannot be placed");
            continue;
        }
        Component& added = target.AddComponent(info->CreateComponent(), *info->EngineType);
        if (c.contains("enabled")) {
            bool enabled = true;
            if (ValueCodec<bool>::Read(enabled, c["enabled"], fl, cpath + ".enabled")) added.SetEnabled(enabled);
        }
        // Stored without ".fields"; ApplyFields adds that to the path itself.
        if (c.contains("fields")) fl.Pending.push_back({&added, &c["fields"], cpath});
    }
}

void SceneLoader::BuildChildren(const Json& list, const std::string& path, SceneObject& target, FileLoad& fl) {
    if (!list.is_array()) {
        fl.Problem(path, "expected a list of objects, got " + detail::JsonKindName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string chpath = path + "[" + std::to_string(i) + "]";
        if (!list[i].is_object()) {
            fl.Problem(chpath, "expected an object entry, got " + detail::JsonKindName(list[i]));
            continue;
        }
        // The charge comes before CreateChild, so a refused child is never made. Returning here
        // drops the rest of this list, and the lists further up stop at their own next check.
        if (!TakeObjects(1, chpath, fl) || GaveUp(fl)) return;
        SceneObject& child = target.CreateChild("SceneObject");
        BuildObject(list[i], chpath, child, fl, false);
    }
}

// Keys the file leaves out keep their current values, which for an instance are those of the
// template. Giving just "position" moves a copy without touching its rotation or scale.
bool SceneLoader::ReadTransform(const Json& t, const std::string& path, SceneObject& target, FileLoad& fl) {
    if (!t.is_object()) {
        fl.Problem(path, "expected {position, rotation, scale}, got " + detail::JsonKindName(t));
        return false;
    }
    bool ok = true;
    Transform& tr = target.GetTransform();
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string p = path + "." + it.key();
        if (it.key() == "position") {
            Vector3 v = tr.LocalPosition();
            // The setter runs only after a good read, so a bad value leaves the old one in place.
            if (ValueCodec<Vector3>::Read(v, it.value(), fl, p))
                tr.SetLocalPosition(v);
            else
                ok = false;
        } else if (it.key() == "rotation") {
            Quaternion q = tr.LocalRotation();
            if (ValueCodec<Quaternion>::Read(q, it.value(), fl, p))
                tr.SetLocalRotation(q);
            else
                ok = false;
        } else if (it.key() == "scale") {
            Vector3 v = tr.LocalScale();
            if (ValueCodec<Vector3>::Read(v, it.value(), fl, p))
                tr.SetLocalScale(v);
            else
                ok = false;
        } else {
            fl.Problem(p, UnknownKey(it.key(), {"position", "rotation", "scale"}) + " (position, rotation, scale)");
            ok = false;
        }
    }
    return ok;
}

// Second phase of a file, run once its objects all exist. Fields of listed components come first,
// then overrides, so an override wins if both reach the same component. Files loaded along the way
// use their own FileLoad, so the two lists here do not grow during the loops.
void SceneLoader::ApplyFields(FileLoad& fl) {
    for (const auto& p : fl.Pending) {
        const Json& fields = *p.Fields;
        if (!fields.is_object()) {
            fl.Problem(p.Path + ".fields", "expected an object of field values, got " + detail::JsonKindName(fields));
            continue;
        }
        ReadFields(_types.TypeOf(*p.Target), *p.Target, fields, fl, p.Path + ".fields");
    }
    fl.Pending.clear();
    for (const auto& o : fl.InstanceOverrides) {
        if (SceneObject* instance = o.Instance.Get()) ApplyOverrides(*o.Values, o.Path, *instance, fl);
    }
    fl.InstanceOverrides.clear();
}

// Three levels: object path, component type, field values. For example {"Pile/Slot": {"Mover#1":
// {"Speed": 3}}} sets Speed on the second Mover of that object. An empty object path means the
// instance root. Each level reports its own mistakes and goes on with the next key.
void SceneLoader::ApplyOverrides(const Json& overrides, const std::string& path, SceneObject& instance, FileLoad& fl) {
    if (!overrides.is_object()) {
        fl.Problem(path,
                   "expected {\"object path\": {\"ComponentType\": {fields}}}, got " + detail::JsonKindName(overrides));
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string opath = path + "." + (it.key().empty() ? std::string("\"\"") : it.key());
        SceneObject* target = &instance;
        if (!it.key().empty()) {
            Transform* t = FindInstanceObject(instance.GetTransform(), it.key());
            if (!t) {
                fl.Problem(opath, "the template has no object " + Quote(it.key()));
                continue;
            }
            target = &t->Owner();
        }
        if (!it.value().is_object()) {
            fl.Problem(opath, "expected {\"ComponentType\": {fields}}, got " + detail::JsonKindName(it.value()));
            continue;
        }
        for (auto ct = it.value().begin(); ct != it.value().end(); ++ct) {
            const std::string cpath = opath + "." + ct.key();
            // This key stands for the object's own settings and must be caught before the lookup
            // below, which would report it as an unknown component type.
            if (ct.key() == std::string_view(InstanceObjectKey)) {
                if (it.key().empty()) {
                    fl.Problem(cpath, "the instance root takes its settings from the keys of its entry");
                } else {
                    ApplyObjectOverride(ct.value(), cpath, *target, fl);
                }
                continue;
            }
            std::string typeName = ct.key();
            int index = 0;
            // "Mover#1" is split into the type "Mover" and index 1; plain "Mover" means index 0,
            // the first one.
            if (auto hash = typeName.find('#'); hash != std::string::npos) {
                const std::string digits = typeName.substr(hash + 1);
                // Five digits at most means 99999 at most, which fits an int, so stoi below cannot
                // throw.
                if (digits.empty() || digits.size() > 5 ||
                    digits.find_first_not_of("0123456789") != std::string::npos) {
                    fl.Problem(cpath, "expected \"Type\" or \"Type#n\"");
                    continue;
                }
                index = std::stoi(digits);
                typeName.resize(hash);
            }
            const TypeInfo* info = _types.Find(std::string_view(typeName));
            if (!info || info->Kind != TypeKind::Component) {
                fl.Problem(cpath, "unknown component type " + Quote(typeName) +
                                      DidYouMean(typeName, TypeNames(_types, TypeKind::Component)));
                continue;
            }
            Component* c = nullptr;
            int seen = 0;
            for (const auto& comp : target->Components()) {
                // `seen` moves on only for components of the wanted type, so the index counts
                // among those and not among all components of the object.
                if (info->IsInstance(*comp) && seen++ == index) {
                    c = comp.get();
                    break;
                }
            }
            if (!c) {
                fl.Problem(cpath, "the template object has no " + ct.key() + " component");
                continue;
            }
            if (!ct.value().is_object()) {
                fl.Problem(cpath, "expected an object of field values, got " + detail::JsonKindName(ct.value()));
                continue;
            }
            // Transform overrides use the registered field names (LocalPosition...).
            const Json& values = ct.value();
            const std::string enabledKey(InstanceEnabledKey);
            // The enabled flag belongs to the component and not to its fields. If the type has a
            // registered field of that same name, the field takes precedence and the value is read
            // as an ordinary one.
            if (!values.contains(enabledKey) || info->FindField(enabledKey)) {
                ReadFields(info, *c, values, fl, cpath);
                continue;
            }
            bool enabled = c->Enabled();
            if (ValueCodec<bool>::Read(enabled, values[enabledKey], fl, cpath + "." + enabledKey))
                c->SetEnabled(enabled);
            // Works on a copy without the key, because the document is const and ReadFields would
            // report the key as an unknown field.
            Json fields = values;
            fields.erase(enabledKey);
            ReadFields(info, *c, fields, fl, cpath);
        }
    }
}

// An object's own settings inside a template instance: {"active": .., "tag": .., "layer": ..}.
void SceneLoader::ApplyObjectOverride(const Json& settings, const std::string& path, SceneObject& target,
                                      FileLoad& fl) {
    // Takes the same settings as an object entry does, but no name, which gives the usual
    // unknown-key problem.
    if (!settings.is_object()) {
        fl.Problem(path, "expected {\"active\", \"tag\", \"layer\"}, got " + detail::JsonKindName(settings));
        return;
    }
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const std::string p = path + "." + it.key();
        if (!ReadOwnSetting(it.key(), it.value(), p, target, fl)) {
            fl.Problem(p, UnknownKey(it.key(), {"active", "tag", "layer"}) + " (active, tag, layer)");
        }
    }
}

// Copies one object into an existing one and recurses into its children. Each pair of original and
// copy goes into `map`. References in the copies are left as Clone made them, so the caller must
// run RemapTree after the outermost call.
void SceneLoader::CloneInto(const SceneObject& source, SceneObject& target, ReferenceMap& map) {
    map.Add(source, target);
    map.Add(source.GetTransform(), target.GetTransform());
    target.Name = source.Name;
    target.Tag = source.Tag;
    target.SetLayer(source.Layer());
    target.SetActive(source.ActiveSelf());
    Transform& t = target.GetTransform();
    const Transform& st = source.GetTransform();
    t.SetLocalPosition(st.LocalPosition());
    t.SetLocalRotation(st.LocalRotation());
    t.SetLocalScale(st.LocalScale());
    const auto& comps = source.Components();
    // Starts at 1 because slot 0 is the Transform, which the target already has and which was
    // copied above.
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component& oc = *comps[i];
        // Logged but not counted as a problem: the load can still succeed, with this component
        // missing from the copy.
        if (!oc.Type().Clone) {
            Log::Error("A component of type " + _types.NameOf(oc) + " cannot be copied and was left out", &source);
            continue;
        }
        std::unique_ptr<Component> cc = oc.Type().Clone(oc);
        // Has to happen before the move below, which empties `cc`.
        map.Add(oc, *cc);
        target.AddComponent(std::move(cc), oc.Type());
    }
    for (const auto& child : source.Children()) {
        SceneObject& copy = target.CreateChild(child->Name);
        CloneInto(*child, copy, map);
    }
    // A nested instance keeps knowing its template (for writing back).
    if (auto it = _meta.find(source.InstanceId());
        it != _meta.end() && !it->second.TemplatePath.empty() && &source != &target) {
        // Only the template path is passed on, not the id: ids belong to the template's file, and
        // several copies would share one. From outside, an object in an instance is reached by the
        // instance's id and a path.
        ObjectMeta m;
        m.TemplatePath = it->second.TemplatePath;
        if (!_meta.count(target.InstanceId())) _meta[target.InstanceId()] = m;
    }
}

// Points references that lead into the copied tree at the copies. BuildInstance runs it before the
// entry's own components and children are added, so it touches copied parts only.
void SceneLoader::RemapTree(SceneObject& root, const ReferenceMap& map) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->Components()) {
            // Two steps for each component: its own hook first, then the registry, with the same
            // map.
            c->RemapReferences(map);
            _types.RemapReferences(*c, map);
        }
        for (const auto& ch : o->Children()) stack.push_back(ch.get());
    }
}

// ---- assets and templates ----

Asset* SceneLoader::LoadAsset(const std::string& path) {
    // The public way in for a single file. It resets the budgets, and on failure it also takes
    // back the assets that the file pulled in.
    ClearProblems();
    BeginTransaction();
    Asset* a = LoadFile(path, nullptr, "");
    const bool ok = a && _problemCount == 0;
    EndTransaction(ok);
    if (!ok) return nullptr;
    // Enabling waits until the load has succeeded, so an asset that is about to be removed is not
    // enabled.
    if (!_editMode) _world.Assets().EnableAll();
    return a;
}

Template* SceneLoader::LoadTemplate(const std::string& path) {
    // LoadAsset has finished its transaction by the time the type is checked. If the path holds
    // another kind of asset, the result is null with a problem, but that asset stays loaded.
    Asset* a = LoadAsset(path);
    auto* t = dynamic_cast<Template*>(a);
    if (a && !t) Report({path, "", "not a template file"});
    return t;
}

// Shared by public loads and by references inside files. `from` is the file that refers to this
// one, or null for a direct call; problems are then reported at `fromPath` in it. The caller is
// expected to have a transaction open, because a failed file is not removed here.
Asset* SceneLoader::LoadFile(const std::string& path, FileLoad* from, const std::string& fromPath) {
    std::string reason;
    auto norm = CheckPath(path, reason);
    if (!norm) {
        if (from) {
            from->Problem(fromPath, reason);
        } else {
            Report({path, "", reason});
        }
        return nullptr;
    }
    if (auto it = _byPath.find(*norm); it != _byPath.end()) {
        // Answers repeated references without reading the file again. A file that had problems may
        // still be registered until the transaction ends; another reference in the same load then
        // gets it quietly, and the load fails anyway on the problems already counted.
        if (Asset* a = it->second.Get()) return a;
        // The asset has gone since it was loaded, so the stale entry is dropped and the file is
        // read afresh.
        _byPath.erase(it);
    }
    // Earlier problems of the load must not be blamed on this file, so only an increase counts.
    // Failure climbs the chain: a broken C adds a problem to B, which raises B's count, and B's
    // failure in turn adds one to A.
    const size_t before = _problemCount;
    Json doc;
    if (!ParseFile(*norm, doc, from, fromPath)) return nullptr;
    FileLoad fl(*this, *norm);
    Asset* result = nullptr;
    switch (KindOf(doc)) {
        case ContentKind::Asset: result = LoadAssetDocument(doc, *norm, fl); break;
        case ContentKind::Template: result = LoadTemplateDocument(doc, *norm, fl); break;
        case ContentKind::Scene: fl.Problem("", "a scene file cannot be used as an asset"); break;
        case ContentKind::Unknown:
            fl.Problem("", "not an asset or template file (expected \"type\" or \"root\")");
            break;
    }
    const bool ok = result && _problemCount == before;
    if (!ok && from) from->Problem(fromPath, "cannot load " + Quote(*norm) + " (see the problems of that file)");
    return ok ? result : nullptr;
}

// Makes the asset, registers it and then reads its fields. Mistakes in type or name return null
// before anything is registered; mistakes in the fields still return the asset, and LoadFile turns
// that into null by the problem count.
Asset* SceneLoader::LoadAssetDocument(const Json& doc, const std::string& path, FileLoad& fl) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "type" && it.key() != "name" && it.key() != "fields")
            fl.Problem(it.key(), UnknownKey(it.key(), {"type", "name", "fields"}));
    }
    if (!doc["type"].is_string()) {
        fl.Problem("type", "expected an asset type name");
        return nullptr;
    }
    const std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* info = _types.Find(std::string_view(typeName));
    if (!info || info->Kind != TypeKind::Asset) {
        fl.Problem("type",
                   "unknown asset type " + Quote(typeName) + DidYouMean(typeName, TypeNames(_types, TypeKind::Asset)));
        return nullptr;
    }
    if (!info->CreateAsset) {
        fl.Problem("type",
                   "asset type " + Quote(typeName) + " cannot be made from a file" +
                       (info->Cpp == std::type_index(typeid(Template)) ? " (templates have their own files)" : ""));
        return nullptr;
    }
    std::string name = StemOf(path);
    if (doc.contains("name")) {
        if (!doc["name"].is_string() || doc["name"].get<std::string>().empty()) {
            fl.Problem("name", "expected a non-empty asset name");
            return nullptr;
        }
        name = doc["name"].get<std::string>();
    }
    // Names are unique across the registry, not per folder, so "a/Coin.json" and "b/Coin.json"
    // clash unless one of them sets its own "name".
    if (_world.Assets().Find(name)) {
        fl.Problem(doc.contains("name") ? "name" : "",
                   "an asset named " + Quote(name) + " is already loaded" +
                       (_world.Assets().Find(name) && _pathOf.count(_world.Assets().Find(name))
                            ? " (from " + _pathOf[_world.Assets().Find(name)] + ")"
                            : std::string()));
        return nullptr;
    }
    std::unique_ptr<Asset> made = info->CreateAsset();
    made->Name = name;
    Asset* asset = _world.Assets().Add(std::move(made));
    if (!asset) {
        fl.Problem("", "the asset registry refused " + Quote(name));
        return nullptr;
    }
    // Registered before the fields are read, so that assets may refer to each other: if A names B
    // and B names A, the second request for A finds this entry and does not read the file again
    // without end.
    _byPath[path] = Ref<Asset>(asset);
    _pathOf[asset] = path;
    // Noted straight away, so a failure in the fields below takes the asset out again.
    _transactionAssets.push_back(path);
    if (doc.contains("fields")) {
        const Json& fields = doc["fields"];
        if (!fields.is_object()) {
            fl.Problem("fields", "expected an object of field values, got " + detail::JsonKindName(fields));
        } else {
            ReadFields(info, *asset, fields, fl, "fields");
        }
    }
    return asset;
}

// Builds the template's tree under a Template asset with the same BuildObject that scenes use. By
// the time it returns, fields are set and nested instances are filled in, so an instance can be
// copied from it at once.
Template* SceneLoader::LoadTemplateDocument(const Json& doc, const std::string& path, FileLoad& fl) {
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "root") fl.Problem(it.key(), UnknownKey(it.key(), {"root"}));
    }
    const Json& root = doc["root"];
    if (!root.is_object()) {
        fl.Problem("root", "expected the template's root object, got " + detail::JsonKindName(root));
        return nullptr;
    }
    const std::string name = StemOf(path);
    if (_world.Assets().Find(name)) {
        fl.Problem("", "an asset named " + Quote(name) + " is already loaded; template names come from file names");
        return nullptr;
    }
    // Pays for the root object; the children pay for themselves as they are built.
    if (!TakeObjects(1, "root", fl)) return nullptr;
    Template* templ = _world.Assets().Add(std::make_unique<Template>(name));
    if (!templ) return nullptr;
    _byPath[path] = Ref<Asset>(templ);
    _pathOf[templ] = path;
    _transactionAssets.push_back(path);
    // Stays marked until the fields are done, since they too can load files that try to instance
    // this template.
    _loading.insert(path);
    BuildObject(root, "root", templ->Root(), fl, true);
    ApplyFields(fl);
    _loading.erase(path);
    return templ;
}

std::string SceneLoader::PathOf(const Asset& asset) const {
    // Empty for an asset that did not come from a file of this loader.
    auto it = _pathOf.find(&asset);
    return it == _pathOf.end() ? std::string() : it->second;
}

// Looks the path up as given, without CheckPath, so it must already be in the normalised form that
// the loader stores.
Asset* SceneLoader::Loaded(const std::string& path) const {
    auto it = _byPath.find(path);
    return it == _byPath.end() ? nullptr : it->second.Get();
}

std::vector<std::pair<std::string, Asset*>> SceneLoader::LoadedFiles() const {
    std::vector<std::pair<std::string, Asset*>> out;
    for (const auto& [path, ref] : _byPath) {
        // Entries whose asset has gone meanwhile are passed over.
        if (Asset* a = ref.Get()) out.emplace_back(path, a);
    }
    // Sorted, so that the result does not depend on the order in which the map holds its entries.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

std::optional<int64_t> SceneLoader::IdOf(const SceneObject& object) const {
    auto it = _meta.find(object.InstanceId());
    // An object can have an entry for its template alone, so HasId is tested and 0 is not taken to
    // mean "no id".
    if (it == _meta.end() || !it->second.HasId) return std::nullopt;
    return it->second.Id;
}

std::string SceneLoader::TemplateOf(const SceneObject& object) const {
    auto it = _meta.find(object.InstanceId());
    return it == _meta.end() ? std::string() : it->second.TemplatePath;
}

// Searches the scene's whole tree with an explicit stack and stops at the first match; null when
// there is none. If several files with the same ids were loaded into one scene, which of the
// objects is returned depends on the order of the walk.
SceneObject* SceneLoader::FindById(const Scene& scene, int64_t id) const {
    SceneObject* found = nullptr;
    std::vector<SceneObject*> stack;
    for (const auto& r : scene.Roots()) stack.push_back(r.get());
    while (!stack.empty() && !found) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (auto got = IdOf(*o); got && *got == id) found = o;
        for (const auto& ch : o->Children()) stack.push_back(ch.get());
    }
    return found;
}

}  // namespace Engine
