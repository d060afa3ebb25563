#include "platform/scene/ContentChecks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/CloseNames.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/ProjectFile.h"
#include "platform/scene/SceneLoader.h"

namespace Engine {
namespace fs = std::filesystem;

namespace {

struct Located {
    fs::path Root;
    std::string Relative;  // FILE below Root, with '/'
};

std::optional<Located> Locate(const std::string& file, const std::string& assetsOption, std::string& reason) {
    std::error_code ec;
    fs::path abs = fs::weakly_canonical(fs::absolute(file, ec), ec);
    const fs::file_status status = fs::status(abs, ec);
    if (ec || !fs::exists(status)) {
        reason = "no such file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        reason = "not a regular file";
        return std::nullopt;
    }
    fs::path root;
    if (!assetsOption.empty()) {
        root = fs::weakly_canonical(fs::absolute(assetsOption, ec), ec);
    } else {
        root = abs.parent_path();
        for (fs::path p = abs.parent_path(); !p.empty(); p = p.parent_path()) {
            if (fs::exists(p / "project.json", ec)) {
                root = p;
                break;
            }
            if (p == p.root_path()) break;
        }
    }
    fs::path rel = abs.lexically_relative(root);
    std::string relText = rel.generic_string();
    if (rel.empty() || relText.rfind("..", 0) == 0) {
        reason = "the file is not inside the assets folder " + root.string();
        return std::nullopt;
    }
    return Located{root, relText};
}

// JSON path of a live object's entry, from its place in the hierarchy (matches the file it was
// loaded from). An object inside a template instance has no entry of its own in the file: the
// path of the outermost instance root it belongs to stands for it.
std::string ObjectJsonPath(const SceneObject& o) {
    if (const SceneObject* parent = o.Parent()) {
        const auto& ch = parent->Children();
        for (size_t i = 0; i < ch.size(); ++i) {
            if (ch[i].get() == &o) return ObjectJsonPath(*parent) + ".children[" + std::to_string(i) + "]";
        }
    }
    if (const Scene* scene = o.GetScene()) {
        const auto& roots = scene->Roots();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == &o) return "objects[" + std::to_string(i) + "]";
        }
    }
    return "root";
}

const SceneObject* OutermostInstance(const SceneObject& o, const SceneLoader& loader) {
    const SceneObject* found = nullptr;
    for (const SceneObject* at = &o; at; at = at->Parent()) {
        if (!loader.TemplateOf(*at).empty()) found = at;
    }
    return found;
}

// Where the file holds what a check says of this component: its entry, or the instance's entry.
std::string ComponentJsonPath(const Component& c, const SceneLoader& loader) {
    if (const SceneObject* instance = OutermostInstance(c.Owner(), loader)) return ObjectJsonPath(*instance);
    const auto& comps = c.Owner().Components();
    for (size_t i = 1; i < comps.size(); ++i) {
        if (comps[i].get() == &c) return ObjectJsonPath(c.Owner()) + ".components[" + std::to_string(i - 1) + "]";
    }
    return ObjectJsonPath(c.Owner());
}

// "Name", or "Name[n]" for the n-th (from 0) of several objects of one name in `list`.
template <class List>
std::string SiblingName(const List& list, const SceneObject& o) {
    size_t before = 0;
    for (const auto& other : list) {
        if (other.get() == &o) break;
        before += other->Name == o.Name ? 1u : 0u;
    }
    return before ? o.Name + "[" + std::to_string(before) + "]" : o.Name;
}

// The named path of a live object ("root/Market/Sign"; see ContentPaths.h).
std::string ObjectNamedPath(const SceneObject& o) {
    if (const SceneObject* parent = o.Parent())
        return ObjectNamedPath(*parent) + "/" + SiblingName(parent->Children(), o);
    if (const Scene* scene = o.GetScene()) return "root/" + SiblingName(scene->Roots(), o);
    return "root";
}

std::string ComponentNamedPath(const Component& c, const TypeRegistry& types) {
    const std::string type = types.NameOf(c);
    size_t before = 0;
    for (const auto& other : c.Owner().Components()) {
        if (other.get() == &c) break;
        before += types.NameOf(*other) == type ? 1u : 0u;
    }
    return ObjectNamedPath(c.Owner()) + ".components[" + type + (before ? "#" + std::to_string(before) : "") + "]";
}

// The files a check reports on, read once each: their text and document, to name and place paths.
class FilePlaces {
public:
    explicit FilePlaces(const SceneLoader& loader) : _loader(loader) {}

    // "file:line:column: named.path" ("file: named.path" when the place is not in the text; "file:
    // (file)" for the whole file). `file` is relative to the assets folder.
    std::string Where(const std::string& file, const std::string& jsonPath, const std::string& namedPath = "") {
        if (jsonPath.empty()) return file + ": (file)";
        const Entry& e = Read(file);
        const std::string named = !namedPath.empty() ? namedPath
                                  : e.Parsed         ? NamedContentPath(e.Document, jsonPath, _rootName)
                                                     : jsonPath;
        const TextPosition at = e.Parsed ? LocateJsonPath(e.Text, jsonPath) : TextPosition{};
        if (!at.Found()) return file + ": " + named;
        return file + ":" + std::to_string(at.Line) + ":" + std::to_string(at.Column) + ": " + named;
    }

private:
    struct Entry {
        std::string Text;
        Json Document;
        bool Parsed = false;
    };
    const Entry& Read(const std::string& file) {
        auto it = _files.find(file);
        if (it != _files.end()) return it->second;
        Entry e;
        std::string reason;
        size_t errorByte = 0;
        if (_loader.Content().Read(file, ContentFolder::MaxDocumentBytes, e.Text, reason)) {
            e.Parsed = SceneLoader::ParseJson(e.Text, e.Document, reason, errorByte);
        }
        return _files.emplace(file, std::move(e)).first->second;
    }

    const SceneLoader& _loader;
    std::map<std::string, Entry> _files;
    // An instance entry without a name shows its template root's name (read from the template's
    // file: a failed load has dropped the template again).
    EntryNameFallback _rootName = [this](const std::string& templatePath) {
        std::string reason;
        const auto norm = SceneLoader::CheckPath(templatePath, reason);
        if (!norm) return std::string();
        const Entry& e = Read(*norm);
        if (!e.Parsed || !e.Document.is_object()) return std::string();
        const auto root = e.Document.find("root");
        if (root == e.Document.end() || !root->is_object()) return std::string();
        const auto name = root->find("name");
        return name != root->end() && name->is_string() ? name->get<std::string>() : std::string();
    };
};

void CollectObjects(const SceneObject& o, std::vector<const SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& ch : o.Children()) CollectObjects(*ch, out);
}

// Runs the registered checks of one instance, printing each problem after `where`. Returns the
// number printed; sets `changed` when a check fixed something.
int CheckInstance(Object& instance, const TypeInfo& type, World& world, const std::string& where, std::ostream& out,
                  bool& changed) {
    int problems = 0;
    for (const auto& check : type.Validators) {
        AuthoringContext ctx(&world);
        check(TypeInfo::InstancePtr(instance), ctx);
        for (const auto& p : ctx.Problems()) {
            out << where << ": " << type.Name << ": " << p << "\n";
            ++problems;
        }
        if (ctx.Changed()) changed = true;
    }
    return problems;
}

// Runs the registered checks of every component below the roots and of every loaded asset.
// Returns the number of problems printed; sets `changed` when a component check fixed something.
int RunChecks(const std::vector<const SceneObject*>& objects, SceneLoader& loader, const std::string& file,
              FilePlaces& places, std::ostream& out, bool& changed) {
    int problems = 0;
    const TypeRegistry& types = loader.Types();
    for (const SceneObject* o : objects) {
        // A check may add components: iterate over a snapshot.
        std::vector<Component*> comps;
        for (const auto& c : o->Components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (const TypeInfo* type = types.TypeOf(*c)) {
                const std::string where =
                    places.Where(file, ComponentJsonPath(*c, loader), ComponentNamedPath(*c, types));
                problems += CheckInstance(*c, *type, loader.GetWorld(), where, out, changed);
            }
        }
    }
    // Assets the file uses (models, materials...): their checks report, they fix nothing here.
    bool ignored = false;
    for (const auto& [path, asset] : loader.LoadedFiles()) {
        if (const TypeInfo* type = types.TypeOf(*asset)) {
            problems += CheckInstance(*asset, *type, loader.GetWorld(), file + ": (uses " + path + ")", out, ignored);
        }
    }
    return problems;
}

struct Tally {
    size_t Problems = 0;
    size_t Warnings = 0;
    std::string Shown;  // the file as lines name it: relative to the assets folder when inside it
};

std::string Plural(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

std::string Describe(const Tally& t) {
    if (!t.Problems && !t.Warnings) return "ok";
    if (!t.Problems) return "ok, " + Plural(t.Warnings, "warning");
    return Plural(t.Problems, "problem") + (t.Warnings ? ", " + Plural(t.Warnings, "warning") : std::string());
}

// Checks one file; prints its problems and warnings. With `write`, fixes made by authoring checks
// are written back; without, they are reported as a warning and nothing is written.
Tally CheckFile(const std::string& file, const std::string& assets, bool write, std::ostream& out,
                const TypeRegistry& types) {
    Tally tally;
    tally.Shown = file;
    std::string reason;
    auto located = Locate(file, assets, reason);
    if (!located) {
        out << file << ": (file): " << reason << "\n";
        tally.Problems = 1;
        return tally;
    }
    tally.Shown = located->Relative;
    LogCapture quiet;  // engine log lines of edit-mode loading are not the tool's output
    World world;
    SceneLoader loader(world, types, located->Root);
    loader.SetEditMode(true);
    FilePlaces places(loader);
    auto print = [&](const std::vector<ContentProblem>& list, const char* label) {
        for (const auto& p : list) out << places.Where(p.File, p.Path) << ": " << label << p.Reason << "\n";
    };
    auto printLoader = [&] {
        print(loader.Problems(), "");
        print(loader.Warnings(), "warning: ");
        tally.Problems += loader.ProblemCount();
        tally.Warnings += loader.WarningCount();
    };
    const std::string& shown = located->Relative;
    // Tell a scene from a template or asset by its keys (a broken file is reported by the loader).
    ContentKind kind = ContentKind::Unknown;
    bool isProject = false;
    {
        std::string text;
        if (ReadWholeFile(located->Root / located->Relative, ContentFolder::MaxDocumentBytes, text).Ok()) {
            Json doc;
            std::string ignored;  // the loader reports it
            size_t errorByte = 0;
            if (SceneLoader::ParseJson(text, doc, ignored, errorByte)) {
                kind = SceneLoader::KindOf(doc);
                isProject = doc.is_object() && doc.contains("scenes");
            }
        }
    }
    bool changed = false;
    Scene* scene = nullptr;
    Asset* asset = nullptr;
    if (isProject) {
        // The build list: well formed, and every scene file it names exists.
        std::vector<ContentProblem> list;
        if (auto project = ReadProject(located->Root / located->Relative, list)) {
            for (size_t i = 0; i < project->Scenes.size(); ++i) {
                std::string why;
                if (!loader.Content().Resolve(project->Scenes[i].Path, ContentFolder::MaxDocumentBytes, why)) {
                    list.push_back({located->Relative, "scenes[" + std::to_string(i) + "].path",
                                    "no scene file \"" + project->Scenes[i].Path + "\" (" + why + ")"});
                }
            }
        }
        for (auto& p : list) p.File = located->Relative;
        print(list, "");
        tally.Problems += list.size();
        return tally;
    }
    std::vector<const SceneObject*> objects;
    if (kind == ContentKind::Scene) {
        scene = &world.CreateScene(located->Relative);
        if (!loader.LoadScene(located->Relative, *scene)) {
            printLoader();
            return tally;
        }
        for (const auto& r : scene->Roots()) CollectObjects(*r, objects);
    } else {
        asset = loader.LoadAsset(located->Relative);
        if (!asset) {
            printLoader();
            return tally;
        }
        if (auto* t = dynamic_cast<Template*>(asset)) CollectObjects(t->Root(), objects);
    }
    printLoader();
    tally.Problems += static_cast<size_t>(RunChecks(objects, loader, shown, places, out, changed));
    if (!changed) return tally;
    if (!write) {
        out << shown
            << ": (file): warning: authoring checks would change this file; \"arcade-tool fix\" writes the change\n";
        ++tally.Warnings;
        return tally;
    }
    Json doc;
    if (scene) {
        doc = loader.SaveScene(*scene);
    } else if (auto* t = dynamic_cast<Template*>(asset)) {
        doc = loader.SaveTemplate(*t);
    } else {
        doc = loader.SaveAsset(*asset);
    }
    // A document that would lose part of the file is not written: the file stays as it is.
    if (loader.ProblemCount() > 0) {
        std::vector<ContentProblem> lost = loader.Problems();
        for (auto& p : lost) p.File = located->Relative;
        print(lost, "not written: ");
        tally.Problems += loader.ProblemCount();
        return tally;
    }
    if (loader.WriteFile(located->Relative, doc)) {
        out << shown << ": fixed by authoring checks, written\n";
    } else {
        print(loader.Problems(), "");
        tally.Problems += loader.ProblemCount();
    }
    return tally;
}

// One file as it would be written now, with what its document could not hold.
struct FileDocument {
    std::string Path;
    Json Document;
    std::vector<ContentProblem> Lost;
};

// Every file the loader has in memory, as it would be written now.
std::vector<FileDocument> Snapshot(SceneLoader& loader, const Scene& scene, const std::string& scenePath) {
    std::vector<FileDocument> out;
    auto add = [&](const std::string& path, Json doc) {
        std::vector<ContentProblem> lost = loader.Problems();
        for (auto& p : lost) p.File = path;
        out.push_back({path, std::move(doc), std::move(lost)});
    };
    add(scenePath, loader.SaveScene(scene));
    for (const auto& [path, asset] : loader.LoadedFiles()) {
        if (auto* t = dynamic_cast<Template*>(asset)) {
            add(path, loader.SaveTemplate(*t));
        } else {
            add(path, loader.SaveAsset(*asset));
        }
    }
    return out;
}

}  // namespace

int CheckContentFiles(const std::vector<std::string>& files, const std::string& assets, bool write, std::ostream& out,
                      const TypeRegistry& types) {
    Tally total;
    for (const auto& file : files) {
        const Tally t = CheckFile(file, assets, write, out, types);
        out << t.Shown << ": " << Describe(t) << "\n";
        total.Problems += t.Problems;
        total.Warnings += t.Warnings;
    }
    out << Plural(files.size(), "file") << " checked: " << Plural(total.Problems, "problem") << ", "
        << Plural(total.Warnings, "warning") << "\n";
    return total.Problems ? 1 : 0;
}

int RunContentMethod(const ContentMethodCall& call, const std::string& assets, std::ostream& out, std::ostream& err,
                     const TypeRegistry& types) {
    std::string reason;
    auto located = Locate(call.File, assets, reason);
    if (!located) {
        err << call.File << ": " << reason << "\n";
        return 1;
    }
    LogCapture quiet;
    World world;
    SceneLoader loader(world, types, located->Root);
    loader.SetEditMode(true);
    Scene& scene = world.CreateScene(located->Relative);
    if (!loader.LoadScene(located->Relative, scene)) {
        for (const auto& p : loader.Problems()) {
            err << (located->Root / p.File).generic_string() << ": " << (p.Path.empty() ? "(file)" : p.Path) << ": "
                << p.Reason << "\n";
        }
        return 1;
    }
    // OBJECT-PATH: a root by name, then children by name.
    const std::string& objectPath = call.ObjectPath;
    const std::string head = objectPath.substr(0, objectPath.find('/'));
    SceneObject* target = nullptr;
    for (const auto& r : scene.Roots()) {
        if (r->Name != head) continue;
        if (head.size() == objectPath.size()) {
            target = r.get();
        } else if (Transform* t = r->GetTransform().Find(objectPath.substr(head.size() + 1))) {
            target = &t->Owner();
        }
        if (target) break;
    }
    if (!target) {
        err << "no object \"" << objectPath << "\" in " << call.File << "\n";
        return 1;
    }
    const TypeInfo* type = types.Find(std::string_view(call.Component));
    if (!type || type->Kind != TypeKind::Component) {
        std::vector<std::string_view> names;
        for (const auto& t : types.Types()) {
            if (t->Kind == TypeKind::Component) names.push_back(t->Name);
        }
        err << "unknown component type \"" << call.Component << "\"" << DidYouMean(call.Component, names) << "\n";
        return 1;
    }
    Component* component = nullptr;
    for (const auto& c : target->Components()) {
        if (type->IsInstance(*c)) {
            component = c.get();
            break;
        }
    }
    if (!component) {
        err << "object \"" << objectPath << "\" has no " << call.Component << " component\n";
        return 1;
    }
    const MethodInfo* method = type->FindMethod(call.Method);
    if (!method) {
        std::vector<std::string_view> names;
        for (const auto& m : type->Methods) names.push_back(m.Name);
        err << "type " << type->Name << " has no method \"" << call.Method << "\"" << DidYouMean(call.Method, names)
            << "; it has:";
        for (const auto& m : type->Methods) err << " " << m.Name;
        err << "\n";
        return 1;
    }
    auto before = Snapshot(loader, scene, located->Relative);
    method->Invoke(TypeInfo::InstancePtr(*component));
    // What the operation destroyed goes now, as it would at the end of a frame in the game.
    world.DestroyPendingNow();
    auto after = Snapshot(loader, scene, located->Relative);
    std::vector<const FileDocument*> changed;
    for (const FileDocument& file : after) {
        bool same = false;
        for (const FileDocument& was : before) {
            if (was.Path == file.Path) same = was.Document == file.Document;
        }
        if (!same) changed.push_back(&file);
    }
    // Nothing is written when any changed file would lose part of what it holds.
    bool lossy = false;
    for (const FileDocument* file : changed) {
        for (const auto& p : file->Lost) err << p.ToString() << " (not written)\n";
        lossy = lossy || !file->Lost.empty();
    }
    if (lossy) return 1;
    int written = 0;
    for (const FileDocument* file : changed) {
        const std::string& path = file->Path;
        if (!loader.WriteFile(path, file->Document)) {
            for (const auto& p : loader.Problems()) err << p.ToString() << "\n";
            return 1;
        }
        out << "wrote " << (located->Root / path).generic_string() << "\n";
        ++written;
    }
    if (!written) out << "nothing changed\n";
    return 0;
}

namespace {

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A glob ('*' any run, '?' any one character) over the whole name, letter case ignored.
bool GlobMatches(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || LowerChar(pattern[p]) == LowerChar(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool FilterMatches(std::string_view filter, std::string_view name) {
    if (filter.empty()) return true;
    if (filter.find_first_of("*?") != std::string_view::npos) return GlobMatches(filter, name);
    const auto found = std::search(name.begin(), name.end(), filter.begin(), filter.end(),
                                   [](char a, char b) { return LowerChar(a) == LowerChar(b); });
    return found != name.end();
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// " = default" as a file writes it (long values cut short), and the designer's range if declared.
std::string FieldDetails(const FieldInfo& f, const Json& defaults) {
    std::string line;
    if (auto it = defaults.find(f.Name); it != defaults.end()) {
        constexpr size_t Longest = 60;
        std::string value = it->dump();
        if (value.size() > Longest) value = value.substr(0, Longest - 3) + "...";
        line += " = " + value;
    }
    if (f.Min && f.Max) {
        line += " (range " + Number(*f.Min) + " to " + Number(*f.Max) + ")";
    } else if (f.Min) {
        line += " (range from " + Number(*f.Min) + ")";
    } else if (f.Max) {
        line += " (range up to " + Number(*f.Max) + ")";
    }
    return line;
}

}  // namespace

int ListContentTypes(std::ostream& out, const TypeRegistry& types, std::string_view filter) {
    static const char* const kinds[] = {"component", "asset", "struct", "enum"};
    size_t shown = 0;
    for (const auto& t : types.Types()) {
        if (!FilterMatches(filter, t->Name)) continue;
        ++shown;
        out << kinds[static_cast<int>(t->Kind)] << " " << t->Name << "\n";
        const Json& defaults = t->Defaults(types);
        for (const auto& f : t->Fields) {
            out << "  field " << f.Name << ": " << types.Describe(*f.Type) << FieldDetails(f, defaults) << "\n";
        }
        for (const auto& m : t->Methods) out << "  method " << m.Name << "()\n";
        for (const auto& v : t->EnumValues) out << "  " << v.Name << " = " << v.Value << "\n";
    }
    if (shown) return 0;
    std::vector<std::string_view> names;
    for (const auto& t : types.Types()) names.push_back(t->Name);
    const bool glob = filter.find_first_of("*?") != std::string_view::npos;
    out << "no registered type matches \"" << filter << "\"" << (glob ? std::string() : DidYouMean(filter, names))
        << "\n";
    return 1;
}

}  // namespace Engine
