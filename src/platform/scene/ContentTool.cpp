/*
 * Parses the command line, then validates files, calls one method on a scene component, or lists
 * the registered types. Validation and method calls share a path: Locate turns the given file into
 * an assets root and a relative path, and a new World with an edit-mode SceneLoader loads it.
 * Validation passes the loaded objects to RunChecks and saves when a check reports a change; a
 * method call compares serialized snapshots from before and after to decide what to write. Exit
 * status is 0 for success, 1 for a problem in the content or the request, and 2 for wrong usage.
 */
#include "platform/scene/ContentTool.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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

// Goes to out when help is asked for, and to err when the command line is empty or the command is
// unknown.
const char* const HelpText =
    "arcade-tool: checks and edits Brindle Arcade content files (scenes, templates, assets).\n"
    "\n"
    "Usage:\n"
    "  arcade-tool validate [--assets DIR] [--dry-run] FILE...\n"
    "      Check each file; print each problem as \"file: json.path: reason\". Registered\n"
    "      authoring checks that fix content write the file back (not with --dry-run).\n"
    "      Exit status 1 when any problem was found. A project.json is checked as the\n"
    "      scene build list (each scene file it names must exist).\n"
    "  arcade-tool run [--assets DIR] FILE OBJECT-PATH COMPONENT METHOD\n"
    "      Load the scene FILE, call METHOD (a registered argument-free method) on the first\n"
    "      COMPONENT of the object at OBJECT-PATH (names from the scene root, \"Level/Door\"),\n"
    "      and write back every changed file.\n"
    "  arcade-tool types\n"
    "      List the registered component, asset, struct and enum types.\n"
    "  arcade-tool --help\n"
    "\n"
    "Options:\n"
    "  --assets DIR   the assets folder that file references are relative to (default: the\n"
    "                 nearest folder above FILE holding project.json, else FILE's folder)\n"
    "  --dry-run      validate only; never write files\n";

// Root joined with Relative is the file on disk; Relative alone is the name handed to LoadScene,
// LoadAsset and WriteFile, so both must come from the same Locate call.
struct Located {
    fs::path Root;
    std::string Relative;  // FILE below Root, with '/'
};

// Fills reason only when it returns nullopt. With project.json in /game/assets, the file
// /game/assets/levels/one.json gives Root "/game/assets" and Relative "levels/one.json".
std::optional<Located> Locate(const std::string& file, const std::string& assetsOption, std::string& reason) {
    std::error_code ec;
    // Both this path and the root are made absolute and canonical, because the later comparison is
    // purely textual and would be misled by links or "." and ".." parts.
    fs::path abs = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec || !fs::is_regular_file(abs, ec)) {
        reason = "no such file";
        return std::nullopt;
    }
    fs::path root;
    if (!assetsOption.empty()) {
        root = fs::weakly_canonical(fs::absolute(assetsOption, ec), ec);
    } else {
        // The file's own folder stands as the root unless the climb below finds a project.json.
        // The climb starts in that same folder, so the nearest match wins.
        root = abs.parent_path();
        for (fs::path p = abs.parent_path(); !p.empty(); p = p.parent_path()) {
            if (fs::exists(p / "project.json", ec)) {
                root = p;
                break;
            }
            // The parent of a root path is the root path itself, so the empty-path test alone
            // would never end the loop on an absolute path.
            if (p == p.root_path()) break;
        }
    }
    fs::path rel = abs.lexically_relative(root);
    std::string relText = rel.generic_string();
    // An empty result means no relative path exists, as between two drives. A leading ".." means
    // the file lies outside: root /game/assets with file /game/other/a.json gives
    // "../other/a.json".
    if (rel.empty() || relText.rfind("..", 0) == 0) {
        reason = "the file is not inside the assets folder " + root.string();
        return std::nullopt;
    }
    return Located{root, relText};
}

// JSON path of a live object, from its place in the hierarchy (matches the file it was loaded from).
std::string ObjectJsonPath(const SceneObject& o) {
    // Builds the path from the outside in by recursing to the parent first, for example
    // "objects[0].children[2]" for the third child of the first root.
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
    // An object with neither a parent nor a place among a scene's roots, such as the top object of
    // a template; its second child becomes "root.children[1]".
    return "root";
}

// Slot 0 has no entry of its own in the JSON components list, so live index 3 is reported as
// components[2]. A component in slot 0 is reported at the path of its object.
std::string ComponentJsonPath(const Component& c) {
    const auto& comps = c.Owner().Components();
    for (size_t i = 1; i < comps.size(); ++i) {
        if (comps[i].get() == &c) return ObjectJsonPath(c.Owner()) + ".components[" + std::to_string(i - 1) + "]";
    }
    return ObjectJsonPath(c.Owner());
}

// Parents come before their children, so problems are later printed in hierarchy order. The
// pointers are borrowed from the tree and last only as long as it does.
void CollectObjects(const SceneObject& o, std::vector<const SceneObject*>& out) {
    out.push_back(&o);
    for (const auto& ch : o.Children()) CollectObjects(*ch, out);
}

// Runs the registered checks of every component below the roots and of every loaded asset.
// Returns the number of problems printed; sets `changed` when a check fixed something.
int RunChecks(const std::vector<const SceneObject*>& objects, SceneLoader& loader, const std::string& file,
              std::ostream& out, bool& changed) {
    int problems = 0;
    const TypeRegistry& types = loader.Types();
    for (const SceneObject* o : objects) {
        // A check may add components: iterate over a snapshot.
        std::vector<Component*> comps;
        for (const auto& c : o->Components()) comps.push_back(c.get());
        for (Component* c : comps) {
            const TypeInfo* type = types.TypeOf(*c);
            // A component whose type is not registered has no validators to run.
            if (!type) continue;
            for (const auto& check : type->Validators) {
                // Each check gets a new context, so the problems printed and counted below belong
                // to this check alone and none is printed twice.
                AuthoringContext ctx(&loader.GetWorld());
                check(TypeInfo::InstancePtr(*c), ctx);
                for (const auto& p : ctx.Problems()) {
                    // The path is worked out after the check has run, so it reflects the
                    // component's position at that time.
                    out << file << ": " << ComponentJsonPath(*c) << ": " << type->Name << ": " << p << "\n";
                    ++problems;
                }
                // Only ever set to true, so one fix anywhere is enough to have the caller save the
                // file.
                if (ctx.Changed()) changed = true;
            }
        }
    }
    return problems;
}

// Handles each file independently: a file that cannot be located or loaded adds to the count and
// the loop moves on to the next.
int Validate(const std::vector<std::string>& files, const std::string& assets, bool dryRun, std::ostream& out,
             std::ostream& err, const TypeRegistry& types) {
    int problems = 0;
    for (const auto& file : files) {
        std::string reason;
        auto located = Locate(file, assets, reason);
        if (!located) {
            out << file << ": (file): " << reason << "\n";
            ++problems;
            continue;
        }
        LogCapture quiet;  // engine log lines of edit-mode loading are not the tool's output
        // A new world and loader per file keep objects, loaded assets and problems of one file
        // from reaching the next. The loader is declared after the world it refers to, so it is
        // destroyed first.
        World world;
        SceneLoader loader(world, types, located->Root);
        loader.SetEditMode(true);
        // Prints and counts together, so the final total and the exit status agree with the lines
        // shown. Problem files are relative to the root, which is why Root is joined on here.
        auto print = [&](const std::vector<ContentProblem>& list) {
            for (const auto& p : list) {
                out << (located->Root / p.File).generic_string() << ": " << (p.Path.empty() ? "(file)" : p.Path) << ": "
                    << p.Reason << "\n";
                ++problems;
            }
        };
        // Tell a scene from a template or asset by its keys (a broken file is reported by the loader).
        ContentKind kind = ContentKind::Unknown;
        bool isProject = false;
        {
            // The inner block closes this stream before the loader reads the file or writes it
            // back.
            std::ifstream in(located->Root / located->Relative, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            try {
                Json doc = Json::parse(text.str());
                kind = SceneLoader::KindOf(doc);
                isProject = doc.is_object() && doc.contains("scenes");
            } catch (const Json::exception&) {
                kind = ContentKind::Unknown;
            }
        }
        const std::string shown = (located->Root / located->Relative).generic_string();
        bool changed = false;
        if (isProject) {
            // The build list: well formed, and every scene file it names exists.
            std::vector<ContentProblem> list;
            if (auto project = ReadProject(located->Root / located->Relative, list)) {
                for (size_t i = 0; i < project->Scenes.size(); ++i) {
                    std::error_code ec;
                    // The error code overload makes an unreadable path count as a missing scene
                    // instead of throwing.
                    if (!fs::is_regular_file(located->Root / project->Scenes[i].Path, ec)) {
                        list.push_back({located->Relative, "scenes[" + std::to_string(i) + "].path",
                                        "no scene file \"" + project->Scenes[i].Path + "\""});
                    }
                }
            }
            // The print helper prepends Root, so every entry, including those added by
            // ReadProject, must carry the relative path.
            for (auto& p : list) p.File = located->Relative;
            print(list);
        } else if (kind == ContentKind::Scene) {
            Scene& scene = world.CreateScene(located->Relative);
            if (!loader.LoadScene(located->Relative, scene)) {
                print(loader.Problems());
                continue;
            }
            // Collected before any check runs, so objects that a check creates are not visited in
            // this pass.
            std::vector<const SceneObject*> objects;
            for (const auto& r : scene.Roots()) CollectObjects(*r, objects);
            problems += RunChecks(objects, loader, shown, out, changed);
            // A dry run still runs the checks and lets them alter the objects in memory; only the
            // save is skipped.
            if (changed && !dryRun) {
                Json doc = loader.SaveScene(scene);
                if (loader.WriteFile(located->Relative, doc)) out << shown << ": fixed by authoring checks, written\n";
                else print(loader.Problems());
            }
        } else {
            // Unknown content also takes this branch, so text that failed to parse gets its error
            // from the loader.
            Asset* a = loader.LoadAsset(located->Relative);
            if (!a) {
                print(loader.Problems());
                continue;
            }
            std::vector<const SceneObject*> objects;
            // Only a template has an object tree to collect.
            if (auto* t = dynamic_cast<Template*>(a)) CollectObjects(t->Root(), objects);
            problems += RunChecks(objects, loader, shown, out, changed);
            if (changed && !dryRun) {
                Json doc = dynamic_cast<Template*>(a) ? loader.SaveTemplate(*dynamic_cast<Template*>(a)) : loader.SaveAsset(*a);
                if (loader.WriteFile(located->Relative, doc)) out << shown << ": fixed by authoring checks, written\n";
                else print(loader.Problems());
            }
        }
    }
    if (problems) err << problems << (problems == 1 ? " problem" : " problems") << " found\n";
    return problems ? 1 : 0;
}

// Every file the loader has in memory, as it would be written now.
std::vector<std::pair<std::string, Json>> Snapshot(SceneLoader& loader, const Scene& scene, const std::string& scenePath) {
    // The scene comes first, followed by the loader's files. Each document is built from live
    // objects and not read from disk, so two snapshots differ only by what happened between them.
    std::vector<std::pair<std::string, Json>> out;
    out.emplace_back(scenePath, loader.SaveScene(scene));
    for (const auto& [path, asset] : loader.LoadedFiles()) {
        if (auto* t = dynamic_cast<Template*>(asset)) {
            out.emplace_back(path, loader.SaveTemplate(*t));
        } else {
            out.emplace_back(path, loader.SaveAsset(*asset));
        }
    }
    return out;
}

// Every lookup that fails returns before the method is invoked, so a mistyped object, component or
// method name leaves the files untouched.
int Run(const std::vector<std::string>& pos, const std::string& assets, std::ostream& out, std::ostream& err,
        const TypeRegistry& types) {
    if (pos.size() != 4) {
        err << "run needs FILE OBJECT-PATH COMPONENT METHOD (see --help)\n";
        return 2;
    }
    std::string reason;
    auto located = Locate(pos[0], assets, reason);
    if (!located) {
        err << pos[0] << ": " << reason << "\n";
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
    const std::string& objectPath = pos[1];
    // Without a slash, find returns npos and head is the whole path. "Level/Door" gives head
    // "Level", and the part after the slash, "Door", is searched from that root's transform.
    const std::string head = objectPath.substr(0, objectPath.find('/'));
    SceneObject* target = nullptr;
    for (const auto& r : scene.Roots()) {
        if (r->Name != head) continue;
        if (head.size() == objectPath.size()) {
            target = r.get();
        } else if (Transform* t = r->GetTransform().Find(objectPath.substr(head.size() + 1))) {
            target = &t->Owner();
        }
        // Roots may share a name. If the first "Level" has no "Door", the search goes on to the
        // next root called "Level".
        if (target) break;
    }
    if (!target) {
        err << "no object \"" << objectPath << "\" in " << pos[0] << "\n";
        return 1;
    }
    const TypeInfo* type = types.Find(std::string_view(pos[2]));
    // The registry also holds assets, structs and enums, so finding the name is not enough.
    if (!type || type->Kind != TypeKind::Component) {
        err << "unknown component type \"" << pos[2] << "\"\n";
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
        err << "object \"" << objectPath << "\" has no " << pos[2] << " component\n";
        return 1;
    }
    const MethodInfo* method = type->FindMethod(pos[3]);
    if (!method) {
        err << "type " << type->Name << " has no method \"" << pos[3] << "\"; it has:";
        for (const auto& m : type->Methods) err << " " << m.Name;
        err << "\n";
        return 1;
    }
    // The first snapshot has to be taken after loading and before the call. Comparing memory with
    // memory means a file that is merely formatted differently on disk does not count as changed.
    auto before = Snapshot(loader, scene, located->Relative);
    method->Invoke(TypeInfo::InstancePtr(*component));
    auto after = Snapshot(loader, scene, located->Relative);
    int written = 0;
    for (const auto& [path, doc] : after) {
        bool same = false;
        for (const auto& [p0, d0] : before) {
            // A path that is missing from the first snapshot, such as an asset loaded during the
            // call, leaves same at false and is written.
            if (p0 == path) same = d0 == doc;
        }
        if (same) continue;
        if (!loader.WriteFile(path, doc)) {
            for (const auto& p : loader.Problems()) err << p.ToString() << "\n";
            return 1;
        }
        out << "wrote " << (located->Root / path).generic_string() << "\n";
        ++written;
    }
    if (!written) out << "nothing changed\n";
    return 0;
}

void ListTypes(std::ostream& out, const TypeRegistry& types) {
    // Indexed by the numeric value of TypeKind, so the order here must follow that enum, and a new
    // kind needs an entry.
    static const char* const kinds[] = {"component", "asset", "struct", "enum"};
    for (const auto& t : types.Types()) {
        out << kinds[static_cast<int>(t->Kind)] << " " << t->Name << "\n";
        // The three loops need no test of the kind: a list that does not apply to a type is simply
        // empty.
        for (const auto& f : t->Fields) out << "  field " << f.Name << ": " << types.Describe(*f.Type) << "\n";
        for (const auto& m : t->Methods) out << "  method " << m.Name << "()\n";
        for (const auto& v : t->EnumValues) out << "  " << v.Name << " = " << v.Value << "\n";
    }
}

}  // namespace

// Expects args[0] to be the command and not the program name. Options may stand anywhere after it,
// mixed with the positional arguments, which keep their order.
int RunContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const TypeRegistry& types) {
    if (args.empty()) {
        err << HelpText;
        return 2;
    }
    std::string assets;
    bool dryRun = false;
    std::vector<std::string> pos;
    for (size_t i = 1; i < args.size(); ++i) {
        // The bounds test protects the ++i that consumes the folder name. If the option is
        // repeated, the last folder wins.
        if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else if (args[i] == "--dry-run") {
            // Help after any command wins over running it, since this returns before the command
            // is looked at.
            dryRun = true;
        } else if (args[i] == "--help" || args[i] == "-h") {
            out << HelpText;
            return 0;
        } else {
            pos.push_back(args[i]);
        }
    }
    const std::string& command = args[0];
    // The option loop starts at index 1, so a help request in the command's place has to be tested
    // separately.
    if (command == "--help" || command == "-h" || command == "help") {
        out << HelpText;
        return 0;
    }
    if (command == "validate") {
        if (pos.empty()) {
            err << "validate needs at least one FILE (see --help)\n";
            return 2;
        }
        return Validate(pos, assets, dryRun, out, err, types);
    }
    if (command == "run") return Run(pos, assets, out, err, types);
    if (command == "types") {
        ListTypes(out, types);
        return 0;
    }
    err << "unknown command \"" << command << "\"\n" << HelpText;
    return 2;
}

}  // namespace Engine
