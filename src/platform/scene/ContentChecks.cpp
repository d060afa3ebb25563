#include "platform/scene/ContentChecks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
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

// JSON path of a live object, from its place in the hierarchy (matches the file it was loaded from).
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

std::string ComponentJsonPath(const Component& c) {
    const auto& comps = c.Owner().Components();
    for (size_t i = 1; i < comps.size(); ++i) {
        if (comps[i].get() == &c) return ObjectJsonPath(c.Owner()) + ".components[" + std::to_string(i - 1) + "]";
    }
    return ObjectJsonPath(c.Owner());
}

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
              std::ostream& out, bool& changed) {
    int problems = 0;
    const TypeRegistry& types = loader.Types();
    for (const SceneObject* o : objects) {
        // A check may add components: iterate over a snapshot.
        std::vector<Component*> comps;
        for (const auto& c : o->Components()) comps.push_back(c.get());
        for (Component* c : comps) {
            if (const TypeInfo* type = types.TypeOf(*c)) {
                problems +=
                    CheckInstance(*c, *type, loader.GetWorld(), file + ": " + ComponentJsonPath(*c), out, changed);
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
    std::string reason;
    auto located = Locate(file, assets, reason);
    if (!located) {
        out << file << ": (file): " << reason << "\n";
        tally.Problems = 1;
        return tally;
    }
    LogCapture quiet;  // engine log lines of edit-mode loading are not the tool's output
    World world;
    SceneLoader loader(world, types, located->Root);
    loader.SetEditMode(true);
    auto print = [&](const std::vector<ContentProblem>& list, const char* label) {
        for (const auto& p : list) {
            out << (located->Root / p.File).generic_string() << ": " << (p.Path.empty() ? "(file)" : p.Path) << ": "
                << label << p.Reason << "\n";
        }
    };
    auto printLoader = [&] {
        print(loader.Problems(), "");
        print(loader.Warnings(), "warning: ");
        tally.Problems += loader.ProblemCount();
        tally.Warnings += loader.WarningCount();
    };
    const std::string shown = (located->Root / located->Relative).generic_string();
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
    tally.Problems += static_cast<size_t>(RunChecks(objects, loader, shown, out, changed));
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
        out << file << ": " << Describe(t) << "\n";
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
        err << "unknown component type \"" << call.Component << "\"\n";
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
        err << "type " << type->Name << " has no method \"" << call.Method << "\"; it has:";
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

void ListContentTypes(std::ostream& out, const TypeRegistry& types) {
    static const char* const kinds[] = {"component", "asset", "struct", "enum"};
    for (const auto& t : types.Types()) {
        out << kinds[static_cast<int>(t->Kind)] << " " << t->Name << "\n";
        for (const auto& f : t->Fields) out << "  field " << f.Name << ": " << types.Describe(*f.Type) << "\n";
        for (const auto& m : t->Methods) out << "  method " << m.Name << "()\n";
        for (const auto& v : t->EnumValues) out << "  " << v.Name << " = " << v.Value << "\n";
    }
}

}  // namespace Engine
