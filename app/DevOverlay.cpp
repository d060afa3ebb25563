/*
 * Draws an object tree and an inspector with ImGui, changes the live objects at once, and
 * remembers each change so that it can be written to the scene's file later. A setter first
 * changes the object, then finds the place of that value in the file through RecordObjectEdit or
 * RecordComponentEdit, which both end in Record. _loaded keeps each scene's file as it was read,
 * and _saved keeps the edits; SaveSceneAs replays the edits on a copy of the file. _problems says
 * why a value was refused, _saveNote why an applied change will not be saved.
 */
#include "DevOverlay.h"

#include "editor/EntryLocation.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/ProjectFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace Arcade {

using namespace Engine;

namespace {

// References are shown by name ({"object": "Player"}) and by asset path or name.
class OverlayWriter final : public WriteContext {
public:
    // `loader` may be null; assets are then shown by name alone.
    OverlayWriter(const TypeRegistry& types, const SceneLoader* loader) : WriteContext(types), _loader(loader) {}
    Json ObjectRef(const SceneObject* object) override {
        return object ? Json{{"object", object->Name}} : Json(nullptr);
    }
    Json AssetRef(const Asset* asset) override {
        if (!asset) return nullptr;
        const std::string path = _loader ? _loader->PathOf(*asset) : std::string();
        // An asset the loader knows no path for falls back to its name, which ResolveAsset can
        // look up again in the registry.
        return path.empty() ? Json(asset->Name) : Json(path);
    }

private:
    const SceneLoader* _loader;
};

// Reads references back: objects by name anywhere in the loaded scenes, assets by file (loaded
// on demand) or by name.
class OverlayReader final : public ReadContext {
public:
    OverlayReader(const TypeRegistry& types, World& world, SceneLoader* loader, std::vector<std::string>& problems)
        : ReadContext(types), _world(world), _loader(loader), _problems(problems) {}
    // Problems go into the list the caller passed in, so SetFieldValue can tell from it whether
    // anything went wrong.
    void Problem(const std::string& path, std::string reason) override {
        _problems.push_back(path.empty() ? reason : path + ": " + reason);
    }
    SceneObject* ResolveObject(const Json& value, const std::string& path) override {
        // JSON null clears the reference and is not a problem.
        if (value.is_null()) return nullptr;
        // Accepts both {"object": "Player"} and the bare text "Player". An object without that key
        // falls through to the string test and is refused there.
        const Json* name = value.is_object() && value.contains("object") ? &value["object"] : &value;
        if (!name->is_string()) {
            Problem(path, "give an object as {\"object\": \"Name\"}");
            return nullptr;
        }
        const std::string wanted = name->get<std::string>();
        SceneObject* found = nullptr;
        // Returning false ends the visit, so with several objects of one name the first one
        // visited is taken.
        _world.VisitObjects([&](SceneObject& o) {
            if (o.Name != wanted) return true;
            found = &o;
            return false;
        });
        if (!found) Problem(path, "no object named \"" + wanted + "\" is loaded");
        return found;
    }
    Asset* ResolveAsset(const Json& value, const std::string& path) override {
        if (value.is_null()) return nullptr;
        if (!value.is_string()) {
            Problem(path, "give an asset path or name");
            return nullptr;
        }
        const std::string s = value.get<std::string>();
        Asset* a = nullptr;
        // Text that ends in ".json" is a file to load, anything else a registry name. The length
        // must be over 5, so ".json" alone counts as a name; without a loader every text does.
        if (_loader && s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) {
            a = _loader->LoadAsset(s);
            // The loader's problems are passed on even when an asset came back, and SetFieldValue
            // then reports failure.
            for (const auto& p : _loader->Problems()) Problem(path, p.Reason);
        } else {
            a = _world.Assets().Find(s);
        }
        if (!a) Problem(path, "no asset \"" + s + "\"");
        return a;
    }

private:
    World& _world;
    SceneLoader* _loader;
    std::vector<std::string>& _problems;
};

World* WorldOf(const Component& c) { return c.HasOwner() ? c.Owner().GetWorld() : nullptr; }

}  // namespace

// Selecting the same object again returns early, so half-typed text and shown problems survive a
// second click. A new selection drops both, since they belong to the old object's fields.
void DevOverlay::Select(SceneObject* object) {
    if (object == _selected.Get()) return;
    _selected = object;
    _edits.clear();
    _problems.clear();
}

// Gives JSON null for an unregistered component type or an unknown field. DrawField shows this
// same JSON, and SetFieldValue takes values in the same form.
Json DevOverlay::FieldValue(const Component& component, const std::string& field) const {
    const TypeInfo* type = _types.TypeOf(component);
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) return nullptr;
    OverlayWriter writer(_types, _loader);
    return f->Write(TypeInfo::InstancePtr(component), writer);
}

// True means that the live component took the value, not that it can be saved: after that point a
// failure only sets _saveNote. False leaves the reasons in _problems and records nothing.
bool DevOverlay::SetFieldValue(Component& component, const std::string& field, const Json& value) {
    _problems.clear();
    World* world = WorldOf(component);
    if (!world) {
        _problems.push_back("the component is not in a world");
        return false;
    }
    OverlayReader reader(_types, *world, _loader, _problems);
    const bool ok = _types.SetField(component, field, value, reader, field);
    if (!ok || !_problems.empty()) return false;
    _saveNote.clear();
    const Scene* scene = component.Owner().GetScene();
    if (!_loader || !scene) {
        _saveNote = "not saved: the scene was not loaded from a file";
        return true;
    }
    std::string problem;
    // The value to save is asked from the loader instead of reusing `value`, because the overlay's
    // form, such as an object given by name, need not be the form the file holds.
    Json saved = _loader->SaveFieldValue(*scene, component, field, problem);
    if (!problem.empty()) {
        _saveNote = "not saved: " + problem;
        return true;
    }
    RecordComponentEdit(component, field, std::move(saved));
    return true;
}

void DevOverlay::SetEnabled(Component& component, bool enabled) {
    component.SetEnabled(enabled);
    _saveNote.clear();
    RecordComponentEdit(component, "enabled", enabled);
}

void DevOverlay::SetActive(SceneObject& object, bool active) {
    object.SetActive(active);
    RecordObjectEdit(object, "/active", "object/active", active);
}

// The three transform setters pass the address of x and a count of 3, which relies on x, y and z
// lying next to each other as floats.
void DevOverlay::SetLocalPosition(SceneObject& object, Vector3 position) {
    object.GetTransform().SetLocalPosition(position);
    RecordObjectEdit(object, "/transform/position", "", detail::FloatArray(&position.x, 3));
}

void DevOverlay::SetLocalEulerAngles(SceneObject& object, Vector3 degrees) {
    object.GetTransform().SetLocalEulerAngles(degrees);
    RecordObjectEdit(object, "/transform/rotation", "", detail::FloatArray(&degrees.x, 3));
}

void DevOverlay::SetLocalScale(SceneObject& object, Vector3 scale) {
    object.GetTransform().SetLocalScale(scale);
    RecordObjectEdit(object, "/transform/scale", "", detail::FloatArray(&scale.x, 3));
}

// Turns a change of the object itself into a recorded edit. Both keys go to ObjectPointer, which
// returns the pointer to use, or an empty one with the reason in `note`; the live change stays in
// place either way.
void DevOverlay::RecordObjectEdit(const SceneObject& object, const std::string& entryKey,
                                  const std::string& overrideKey, Json value) {
    // Cleared before Document is called, because Document may write a new note.
    _saveNote.clear();
    const Scene* scene = object.GetScene();
    const Json* doc = scene ? Document(*scene) : nullptr;
    if (!doc) return;
    EntryPlace place;
    std::string note;
    // Using *_loader is fine here: Document has returned null already if there is no loader.
    const std::string pointer = ObjectPointer(*_loader, *doc, object, entryKey, overrideKey, place, note);
    if (pointer.empty()) {
        _saveNote = "not saved: " + note;
        return;
    }
    Record(*scene, place.EntryId, pointer, std::move(value));
}

// Wraps LoadedDocument for the recording methods and turns its message into the note under the
// inspector.
const Json* DevOverlay::Document(const Scene& scene) {
    if (!_loader) {
        _saveNote = "not saved: the scene was not loaded from a file";
        return nullptr;
    }
    std::string path, message;
    const Json* doc = LoadedDocument(scene, path, message);
    if (!doc) _saveNote = "not saved: " + message;
    return doc;
}

// Needs two answers before it can record: LocateEntry gives the id of the file entry that holds
// the owner, and ComponentPointer the place of `key` inside that entry. Either can fail with its
// own reason.
void DevOverlay::RecordComponentEdit(const Component& component, const std::string& key, Json value) {
    const Scene* scene = component.Owner().GetScene();
    const Json* doc = scene ? Document(*scene) : nullptr;
    if (!doc) return;
    EntryPlace place;
    std::string note;
    if (!LocateEntry(*_loader, *doc, component.Owner(), place, note)) {
        _saveNote = "not saved: " + note;
        return;
    }
    const std::string pointer = ComponentPointer(*_loader, _types, *doc, component, key, note);
    if (pointer.empty()) {
        _saveNote = "not saved: " + note;
        return;
    }
    Record(*scene, place.EntryId, pointer, std::move(value));
}

// Keeps one edit per scene, entry and pointer. Dragging a position calls this on every frame the
// value changes, and only the last value is kept, at the edit's first place in the list.
void DevOverlay::Record(const Scene& scene, int64_t entryId, std::string pointer, Json value) {
    for (Edit& e : _saved) {
        if (e.OfScene == &scene && e.EntryId == entryId && e.Pointer == pointer) {
            e.Value = std::move(value);
            return;
        }
    }
    _saved.push_back({&scene, entryId, std::move(pointer), std::move(value)});
}

// Reads a scene's file once and then answers from _loaded, so all edits and saves of that scene
// work from the same starting document. Returns null with `message` set when there is no such file
// or it is not a scene.
const Json* DevOverlay::LoadedDocument(const Scene& scene, std::string& path, std::string& message) {
    if (auto it = _loaded.find(&scene); it != _loaded.end()) {
        path = it->second.first;
        return &it->second.second;
    }
    if (!_loader) {
        message = "this scene was not loaded from a file";
        return nullptr;
    }
    std::vector<ContentProblem> problems;
    const auto project = ReadProject(_loader->AssetsRoot() / "project.json", problems);
    // The scene's build index is its place in project.json's scene list, which gives the path. A
    // negative index means no place there, and it is tested before the cast to an unsigned type.
    const int index = scene.BuildIndex();
    if (!project || index < 0 || static_cast<size_t>(index) >= project->Scenes.size()) {
        message = "scene \"" + scene.Name() + "\" has no file in project.json";
        return nullptr;
    }
    path = project->Scenes[static_cast<size_t>(index)].Path;
    std::string text, reason;
    size_t errorByte = 0;
    Json doc;
    // The steps run in this order and stop at the first that fails: read, parse, check the kind.
    // The kind check writes no reason, hence the separate "not a scene file" text.
    if (!_loader->Content().Read(path, ContentFolder::MaxDocumentBytes, text, reason) ||
        !SceneLoader::ParseJson(text, doc, reason, errorByte) || SceneLoader::KindOf(doc) != ContentKind::Scene) {
        message = "cannot read " + path + (reason.empty() ? std::string(": not a scene file") : ": " + reason);
        return nullptr;
    }
    // The document is moved into the map before its address is returned; `doc` itself ends with
    // this call.
    return &_loaded.emplace(&scene, std::make_pair(path, std::move(doc))).first->second.second;
}

bool DevOverlay::SaveScene(const Scene& scene, std::string& message) { return SaveSceneAs(scene, "", message); }

// Writes the scene's file with all its recorded edits to `target`, or back to its own path when
// `target` is empty. If one edit cannot be applied, nothing is written.
bool DevOverlay::SaveSceneAs(const Scene& scene, const std::string& target, std::string& message) {
    std::string path;
    const Json* loaded = LoadedDocument(scene, path, message);
    if (!loaded) return false;
    // Works on a copy, so _loaded stays as read. The edits stay in _saved after a save, and the
    // next save applies the whole list to the same starting point again.
    Json document = *loaded;
    for (const Edit& e : _saved) {
        if (e.OfScene != &scene) continue;
        // FindEntry searches the copy, so setting the value through this pointer changes what will
        // be written.
        Json* entry = FindEntry(document, e.EntryId);
        if (!entry) {
            message = "not saved: the scene file has no object with id " + std::to_string(e.EntryId);
            return false;
        }
        std::string error;
        if (!SetAtPointer(*entry, e.Pointer, e.Value, error)) {
            message = "not saved: " + error;
            return false;
        }
    }
    const std::string& file = target.empty() ? path : target;
    if (!_loader->WriteFile(file, document)) {
        message = "could not write " + file;
        if (!_loader->Problems().empty()) message += ": " + _loader->Problems().back().Reason;
        return false;
    }
    message = "saved " + file;
    return true;
}

void DevOverlay::Draw(World& world) {
    if (ImGui::CollapsingHeader("Hierarchy", ImGuiTreeNodeFlags_DefaultOpen)) DrawHierarchy(world);
    // The tree is drawn first, so a click there already shows the new object in this frame's
    // inspector. DrawInspector relies on the _selected test made here.
    if (_selected && ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) DrawInspector(world);
}

void DevOverlay::DrawHierarchy(World& world) {
    for (const auto& scene : world.Scenes()) {
        // Every scene uses the same "scene" and "Save scene" ids below, so each needs its own id
        // scope.
        ImGui::PushID(scene.get());
        const bool open = ImGui::TreeNodeEx("scene", ImGuiTreeNodeFlags_DefaultOpen, "%s", scene->Name().c_str());
        if (_loader) {
            ImGui::SameLine();
            if (ImGui::SmallButton("Save scene")) {
                std::string message;
                SaveScene(*scene, message);
                // The button reports a click for one frame only, so the message is kept in _status
                // to stay visible.
                _status = message;
            }
        }
        if (open) {
            for (const auto& root : scene->Roots()) DrawObjectNode(*root);
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    if (!_status.empty()) ImGui::TextWrapped("%s", _status.c_str());
}

void DevOverlay::DrawObjectNode(SceneObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf still counts as open in ImGui, so the TreePop below has to run for it as well.
    if (object.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (&object == _selected.Get()) flags |= ImGuiTreeNodeFlags_Selected;
    // Grey marks an object whose own active flag is off. The colour is popped right after the
    // label, so the children choose their own.
    if (!object.ActiveSelf()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    // The object's address is the node's id, so siblings with the same name stay apart.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name.c_str());
    if (!object.ActiveSelf()) ImGui::PopStyleColor();
    // Asks about the item drawn last, so it must directly follow the tree node. A click on the
    // arrow opens or closes the node without selecting it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(&object);
    if (open) {
        for (const auto& child : object.Children()) DrawObjectNode(*child);
        ImGui::TreePop();
    }
}

void DevOverlay::DrawInspector(World&) {
    SceneObject& object = *_selected.Get();
    // The widgets leave room on their right for the longest field name of the object, so a
    // narrow window shortens the widgets before it cuts a name (at most two thirds go to names).
    float longest = ImGui::CalcTextSize("rotation").x;
    for (Component* c : object.GetComponents<Component>()) {
        if (const TypeInfo* type = _types.TypeOf(*c)) {
            for (const FieldInfo& f : type->Fields) longest = std::max(longest, ImGui::CalcTextSize(f.Name.c_str()).x);
        }
    }
    const float room = longest + ImGui::GetStyle().ItemInnerSpacing.x + ImGui::GetTreeNodeToLabelSpacing();
    // A negative width leaves that many pixels free on the right. With 300 pixels available, names
    // get at most 198 and the widget keeps at least 102.
    ImGui::PushItemWidth(-std::min(room, ImGui::GetContentRegionAvail().x * 0.66f));
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox(object.Name.c_str(), &active)) SetActive(object, active);
    Transform& t = object.GetTransform();
    // The widget edits a local copy, and the setter runs only when the widget reports a change, so
    // just showing an object records no edits. Rotation and scale work the same way.
    Vector3 p = t.LocalPosition();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) SetLocalPosition(object, p);
    Vector3 e = t.LocalEulerAngles();
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) SetLocalEulerAngles(object, e);
    Vector3 s = t.LocalScale();
    if (ImGui::DragFloat3("scale", &s.x, 0.02f)) SetLocalScale(object, s);
    for (Component* c : object.GetComponents<Component>()) {
        // A component of an unregistered type has no known fields, but it is still listed and can
        // be switched on or off.
        const TypeInfo* type = _types.TypeOf(*c);
        ImGui::PushID(c);
        const std::string title = type ? type->Name : std::string("(unregistered component)");
        bool enabled = c->Enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) SetEnabled(*c, enabled);
        ImGui::SameLine();
        if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s", title.c_str())) {
            if (type) {
                for (const FieldInfo& f : type->Fields) {
                    // The id joins the component's address and the field name, because _edits is
                    // one map for all components of the object and two of them can have a field of
                    // the same name.
                    DrawField(*c, f.Name, FieldValue(*c, f.Name),
                              std::to_string(reinterpret_cast<uintptr_t>(c)) + f.Name);
                }
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    for (const std::string& problem : _problems)
        ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", problem.c_str());
    if (!_saveNote.empty()) ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.4f, 1.0f), "%s", _saveNote.c_str());
    ImGui::PopItemWidth();
}

// Picks a widget from the kind of JSON value, not from the declared type of the field. Each widget
// sends its result through SetFieldValue, so checking, applying and recording happen in one place.
void DevOverlay::DrawField(Component& component, const std::string& field, const Json& value, const std::string& id) {
    const char* label = field.c_str();
    ImGui::PushID(id.c_str());
    if (value.is_boolean()) {
        bool b = value.get<bool>();
        if (ImGui::Checkbox(label, &b)) SetFieldValue(component, field, b);
    } else if (value.is_number_integer()) {
        int v = static_cast<int>(value.get<int64_t>());
        if (ImGui::DragInt(label, &v)) SetFieldValue(component, field, v);
    } else if (value.is_number()) {
        float v = value.get<float>();
        if (ImGui::DragFloat(label, &v, 0.01f)) SetFieldValue(component, field, v);
    } else if (value.is_array() && value.size() >= 2 && value.size() <= 4 &&
               std::all_of(value.begin(), value.end(), [](const Json& j) { return j.is_number(); })) {
        // Two to four numbers share one row; a list of five goes to the text box below.
        float v[4] = {};
        for (size_t i = 0; i < value.size(); ++i) v[i] = value[i].get<float>();
        if (ImGui::DragScalarN(label, ImGuiDataType_Float, v, static_cast<int>(value.size()), 0.01f)) {
            Json out = Json::array();
            for (size_t i = 0; i < value.size(); ++i) out.push_back(v[i]);
            SetFieldValue(component, field, out);
        }
    } else {
        // Anything else (texts, colours as "#RRGGBBAA", references, lists) is edited as the JSON a
        // scene file would hold, applied with Enter.
        auto [it, added] = _edits.try_emplace(id, value.dump());
        std::string& text = it->second;
        char buffer[1024];
        std::strncpy(buffer, text.c_str(), sizeof buffer - 1);
        buffer[sizeof buffer - 1] = '\0';
        if (ImGui::InputText(label, buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
            // With false as the last argument a parse error gives a discarded value instead of an
            // exception.
            const Json parsed = Json::parse(buffer, nullptr, false);
            if (parsed.is_discarded()) {
                _problems = {field + ": not JSON (a text needs quotes)"};
            } else if (SetFieldValue(component, field, parsed)) {
                // Erasing the draft leaves `text` referring to nothing, so the method has to
                // return before the code below uses it, popping its own id on the way. The next
                // frame makes a fresh draft from the live value.
                _edits.erase(id);
                ImGui::PopID();
                return;
            }
        }
        if (ImGui::IsItemActive()) {
            // The buffer lasts only for this call, so the typed text is kept in the draft for the
            // next frame.
            text = buffer;
        } else if (!ImGui::IsItemActive() && !added && !ImGui::IsItemFocused()) {
            text = value.dump();  // not being typed in: follow the live value
        }
    }
    ImGui::PopID();
}

}  // namespace Arcade
