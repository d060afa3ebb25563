/*
 * Changes single fields of loaded templates and assets from PATH=VALUE texts. ParseOverride only
 * takes the text apart, into file, object path, component and field chain; ApplyOverride then
 * loads the file through the scene loader, finds the asset or component meant, and leaves the
 * change to SetField. SetField turns the value into JSON and reads it into the live instance
 * through the field's own reader, with two contexts deciding how references are read and written.
 * The change is made in memory, and failures come back as messages with a false result.
 */
#include "simulate/ContentOverride.h"

#include <string_view>

#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace Tools {
namespace {

// Reads a value given on the command line: plain values only, asset files by path.
class OverrideReadContext final : public Engine::ReadContext {
public:
    OverrideReadContext(Engine::SceneLoader& loader, std::vector<std::string>& problems,
                        std::vector<std::string>& warnings)
        : ReadContext(loader.Types()), _loader(loader), _problems(problems), _warnings(warnings) {}

    void Problem(const std::string& path, std::string reason) override { _problems.push_back(path + ": " + reason); }
    void Warning(const std::string& path, std::string reason) override {
        _warnings.push_back(path + ": warning: " + reason);
    }
    const Engine::ContentFolder* Content() const override { return &_loader.Content(); }
    // Null passes without a problem and clears the reference; this is why SetField must refuse a
    // lost reference before it reads a struct back.
    Engine::SceneObject* ResolveObject(const Engine::Json& value, const std::string& path) override {
        if (!value.is_null()) Problem(path, "a reference to an object cannot be set from the command line");
        return nullptr;
    }
    Engine::Asset* ResolveAsset(const Engine::Json& value, const std::string& path) override {
        if (value.is_null()) return nullptr;
        if (!value.is_string()) {
            Problem(path, "an asset is named by its file, as a string");
            return nullptr;
        }
        // Loads through the same loader as the file being changed, so a value may name an asset
        // that has not been loaded yet.
        Engine::Asset* asset = _loader.LoadAsset(value.get<std::string>());
        if (!asset) Problem(path, "no asset file \"" + value.get<std::string>() + "\" loads");
        return asset;
    }

private:
    Engine::SceneLoader& _loader;
    std::vector<std::string>& _problems;
    std::vector<std::string>& _warnings;
};

// Writes a field as it stands for changing one member: assets as their files (read back the
// same), object references noted (they cannot be read back from here).
class OverrideWriteContext final : public Engine::WriteContext {
public:
    explicit OverrideWriteContext(const Engine::SceneLoader& loader) : WriteContext(loader.Types()), _loader(loader) {}
    Engine::Json ObjectRef(const Engine::SceneObject* object) override {
        // A null reference loses nothing, since null reads back as null; only a reference to a
        // real object raises the flag.
        if (object) LostReference = true;
        return nullptr;
    }
    Engine::Json AssetRef(const Engine::Asset* asset) override {
        if (!asset) return nullptr;
        const std::string path = _loader.PathOf(*asset);
        // An asset the loader has no path for cannot be named in JSON, so it counts as lost just
        // like an object reference.
        if (path.empty()) LostReference = true;
        return path.empty() ? Engine::Json() : Engine::Json(path);
    }
    // Set by the two methods above and not reset, so each write needs a fresh context.
    bool LostReference = false;

private:
    const Engine::SceneLoader& _loader;
};

// Keeps empty parts: "a..b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element, and ParseOverride can spot a missing name by looking
// for an empty one.
std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == by) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string FieldNames(const Engine::TypeInfo& type) {
    std::string names;
    for (const auto& f : type.Fields) names += (names.empty() ? "" : ", ") + f.Name;
    return names.empty() ? "none" : names;
}

// Sets `o`'s field chain on `instance` of `type`.
bool SetField(Engine::SceneLoader& loader, void* instance, const Engine::TypeInfo& type, const ContentOverride& o,
              std::vector<std::string>& problems, std::vector<std::string>& warnings) {
    // The text before the first '=' is the place as the user typed it, and it heads the messages.
    const std::string where = o.Text.substr(0, o.Text.find('='));
    const Engine::FieldInfo* field = type.FindField(o.Field.front());
    if (!field) {
        problems.push_back(where + ": " + type.Name + " has no field \"" + o.Field.front() +
                           "\" (its fields: " + FieldNames(type) + ")");
        return false;
    }
    Engine::Json value;
    const Engine::Json parsed = Engine::Json::parse(o.Value, nullptr, /*allow_exceptions=*/false);
    // Text that is not valid JSON is taken as a plain string, so words need no quotes: 3 becomes a
    // number, true a boolean, red the string "red". To get the string "3" the quotes must be part
    // of the value.
    value = parsed.is_discarded() ? Engine::Json(o.Value) : parsed;
    Engine::Json whole = value;
    if (o.Field.size() > 1) {
        // A member of a struct: the field as it stands, with that member changed.
        OverrideWriteContext writer(loader);
        // The whole field is written out, edited and read back, so the other members keep their
        // values. Setting Size.x to 4 on {"x":1,"y":2} reads back {"x":4,"y":2}.
        whole = field->Write(instance, writer);
        // Reading back now would turn the lost reference into null and silently clear it.
        if (writer.LostReference) {
            problems.push_back(where + ": " + o.Field.front() +
                               " refers to objects that cannot be kept from here; set it in the file");
            return false;
        }
        Engine::Json* at = &whole;
        for (size_t i = 1; i < o.Field.size(); ++i) {
            // Checked before the lookup below, because operator[] on a JSON object would add a
            // missing key instead of failing. Array elements cannot be reached, as each step needs
            // an object.
            if (!at->is_object() || !at->contains(o.Field[i])) {
                std::string members;
                if (at->is_object()) {
                    for (const auto& [key, v] : at->items()) members += (members.empty() ? "" : ", ") + key;
                }
                problems.push_back(where + ": " + o.Field[i - 1] + " has no member \"" + o.Field[i] + "\"" +
                                   (members.empty() ? std::string() : " (its members: " + members + ")"));
                return false;
            }
            at = &(*at)[o.Field[i]];
        }
        *at = value;
    }
    // A list of its own shows whether this read raised a problem, whatever `problems` already
    // holds; warnings go straight to the caller.
    std::vector<std::string> found;
    OverrideReadContext context(loader, found, warnings);
    const bool ok = field->Read(instance, whole, context, where);
    if (!ok || !found.empty()) {
        // The reader refused without giving a reason, so the user still gets one message.
        if (found.empty()) found.push_back(where + ": the value " + o.Value + " does not fit " + o.Field.front());
        problems.insert(problems.end(), found.begin(), found.end());
        return false;
    }
    return true;
}

}  // namespace

// Checks the form of the text only; whether the object, component and field exist is left to
// ApplyOverride. On failure `out` may be partly filled.
bool ParseOverride(const std::string& text, ContentOverride& out, std::string& problem) {
    out = ContentOverride{};
    out.Text = text;
    // The first '=' splits, so the value may contain more of them: "F=a=b" gives the value "a=b".
    // An empty value is refused.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size()) {
        problem = "--set needs PATH=VALUE (\"" + text + "\")";
        return false;
    }
    const std::string path = text.substr(0, equals);
    out.Value = text.substr(equals + 1);
    const size_t colon = path.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == path.size()) {
        problem = "--set " + path + ": name the file, a colon and the field (FILE:OBJECT/Component.Field)";
        return false;
    }
    std::string reason;
    const auto file = Engine::SceneLoader::CheckPath(path.substr(0, colon), reason);
    if (!file) {
        problem = "--set " + path + ": " + reason;
        return false;
    }
    out.File = *file;
    std::string rest = path.substr(colon + 1);
    const bool isTemplate = out.File.ends_with(".template.json");
    if (out.File.ends_with(".scene.json")) {
        problem = "--set " + path + ": scene files cannot be set (their objects start before a value could " +
                  "change); set the level template or the asset";
        return false;
    }
    if (!isTemplate && !out.File.ends_with(".asset.json")) {
        problem = "--set " + path + ": the file must be a .template.json or an .asset.json";
        return false;
    }
    // The place as validate names it: root/OBJECT/PATH.components[Type].fields.Field (a template)
    // or fields.Field (an asset).
    const std::string_view components = ".components[", fields = ".fields.";
    const bool named = isTemplate && (rest.starts_with("root/") || rest.starts_with("root.components["));
    if (named) {
        // A place that starts at the root is held to the long form: without a closing bracket
        // directly followed by ".fields." it is refused, not tried as the short form.
        const size_t at = rest.find(components);
        const size_t close = at == std::string::npos ? at : rest.find(']', at);
        if (close == std::string::npos || rest.compare(close + 1, fields.size(), fields) != 0) {
            problem =
                "--set " + path + ": a place as validate names it reads root/OBJECT.components[Type].fields.Field";
            return false;
        }
        // With "root/Hud/Icon.components[Image].fields.Size", `at` is 13 and the path is the 8
        // characters after "root/", "Hud/Icon". With "root.components[", `at` is 4 and the path
        // stays empty, meaning the root itself.
        out.ObjectPath = at > 5 ? rest.substr(5, at - 5) : std::string();
        // Rewrites the long form as the short one, here "Image.Size", so the code below handles
        // both alike.
        rest = rest.substr(at + components.size(), close - at - components.size()) + "." +
               rest.substr(close + 1 + fields.size());
    } else if (!isTemplate && rest.starts_with("fields.")) {
        // Drops "fields." with its dot: the constant also counts a leading dot, hence the minus
        // one. "fields.Speed" becomes "Speed".
        rest = rest.substr(fields.size() - 1);
    }
    if (isTemplate) {
        // In the short form the last slash ends the object path: "Hud/Icon/Image.Size" gives
        // "Hud/Icon" and leaves "Image.Size".
        if (const size_t slash = rest.rfind('/'); !named && slash != std::string::npos) {
            out.ObjectPath = rest.substr(0, slash);
            rest = rest.substr(slash + 1);
        }
        const size_t dot = rest.find('.');
        if (dot == std::string::npos || dot == 0) {
            problem = "--set " + path + ": name the component and its field (Component.Field)";
            return false;
        }
        out.Component = rest.substr(0, dot);
        rest = rest.substr(dot + 1);
        // "Image#1.Size" means the component at index 1 among those that match Image.
        if (const size_t hash = out.Component.find('#'); hash != std::string::npos) {
            const std::string index = out.Component.substr(hash + 1);
            out.Component = out.Component.substr(0, hash);
            // Digits only and three at most, so stoi below can neither throw nor overflow.
            if (index.empty() || index.size() > 3 || index.find_first_not_of("0123456789") != std::string::npos) {
                problem = "--set " + path + ": \"#" + index + "\" is not a component number";
                return false;
            }
            out.ComponentIndex = std::stoi(index);
        }
    }
    out.Field = Split(rest, '.');
    for (const auto& part : out.Field) {
        if (part.empty()) {
            problem = "--set " + path + ": an empty field name";
            return false;
        }
    }
    return true;
}

bool ApplyOverride(Engine::SceneLoader& loader, const ContentOverride& o, std::vector<std::string>& problems,
                   std::vector<std::string>& warnings) {
    const std::string where = o.Text.substr(0, o.Text.find('='));
    const Engine::TypeRegistry& types = loader.Types();
    // An empty component name marks an override of an asset file, whose fields sit on the asset
    // itself.
    if (o.Component.empty()) {
        Engine::Asset* asset = loader.LoadAsset(o.File);
        // A template is an asset too, so the load alone would let one through here.
        if (!asset || dynamic_cast<Engine::Template*>(asset)) {
            problems.push_back(where + ": no asset file " + o.File + " loads" +
                               (loader.Problems().empty() ? "" : " (" + loader.Problems().front().ToString() + ")"));
            return false;
        }
        const Engine::TypeInfo* type = types.Find(typeid(*asset));
        if (!type) {
            problems.push_back(where + ": the asset's type is not registered");
            return false;
        }
        return SetField(loader, Engine::TypeInfo::InstancePtr(*asset), *type, o, problems, warnings);
    }
    Engine::Template* templ = loader.LoadTemplate(o.File);
    if (!templ) {
        problems.push_back(where + ": no template file " + o.File + " loads" +
                           (loader.Problems().empty() ? "" : " (" + loader.Problems().front().ToString() + ")"));
        return false;
    }
    Engine::SceneObject* object = &templ->Root();
    if (!o.ObjectPath.empty()) {
        Engine::Transform* found = Engine::SceneLoader::FindInstanceObject(templ->Root().GetTransform(), o.ObjectPath);
        if (!found) {
            problems.push_back(where + ": no object \"" + o.ObjectPath + "\" below the root of " + o.File);
            return false;
        }
        object = &found->Owner();
    }
    const Engine::TypeInfo* wanted = types.Find(o.Component);
    if (!wanted || wanted->Kind != Engine::TypeKind::Component) {
        problems.push_back(where + ": \"" + o.Component + "\" is not a component type");
        return false;
    }
    int seen = 0;
    for (const auto& component : object->Components()) {
        // The count moves only on matching components, so the index starts at 0: for index 1 the
        // first match is skipped (0 < 1) and the second taken. If the loop runs out, `seen` is the
        // number of matches, which the message below reports.
        if (!component || !wanted->IsInstance(*component) || seen++ < o.ComponentIndex) continue;
        const auto& instance = *component;  // typeid of a plain reference: no call inside it
        // Looks up the component's actual type, so fields are searched there and not just in the
        // type named; if that type is not registered, the named one serves.
        const Engine::TypeInfo* type = types.Find(typeid(instance));
        return SetField(loader, Engine::TypeInfo::InstancePtr(*component), type ? *type : *wanted, o, problems,
                        warnings);
    }
    problems.push_back(where + ": object \"" + (o.ObjectPath.empty() ? object->Name : o.ObjectPath) + "\" has " +
                       (seen == 0 ? "no " + o.Component + " component"
                                  : "only " + std::to_string(seen) + " " + o.Component + " component(s)"));
    return false;
}

}  // namespace Tools
