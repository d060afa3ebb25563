#include "DevOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/assets/AssetRegistry.h"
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
    OverlayWriter(const TypeRegistry& types, const SceneLoader* loader) : WriteContext(types), _loader(loader) {}
    Json ObjectRef(const SceneObject* object) override {
        return object ? Json{{"object", object->Name}} : Json(nullptr);
    }
    Json AssetRef(const Asset* asset) override {
        if (!asset) return nullptr;
        const std::string path = _loader ? _loader->PathOf(*asset) : std::string();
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
    void Problem(const std::string& path, std::string reason) override {
        _problems.push_back(path.empty() ? reason : path + ": " + reason);
    }
    SceneObject* ResolveObject(const Json& value, const std::string& path) override {
        if (value.is_null()) return nullptr;
        const Json* name = value.is_object() && value.contains("object") ? &value["object"] : &value;
        if (!name->is_string()) {
            Problem(path, "give an object as {\"object\": \"Name\"}");
            return nullptr;
        }
        const std::string wanted = name->get<std::string>();
        SceneObject* found = nullptr;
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
        if (_loader && s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) {
            a = _loader->LoadAsset(s);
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

void DevOverlay::Select(SceneObject* object) {
    if (object == _selected.Get()) return;
    _selected = object;
    _edits.clear();
    _problems.clear();
}

Json DevOverlay::FieldValue(const Component& component, const std::string& field) const {
    const TypeInfo* type = _types.TypeOf(component);
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) return nullptr;
    OverlayWriter writer(_types, _loader);
    return f->Write(TypeInfo::InstancePtr(component), writer);
}

bool DevOverlay::SetFieldValue(Component& component, const std::string& field, const Json& value) {
    _problems.clear();
    World* world = WorldOf(component);
    if (!world) {
        _problems.push_back("the component is not in a world");
        return false;
    }
    OverlayReader reader(_types, *world, _loader, _problems);
    const bool ok = _types.SetField(component, field, value, reader, field);
    return ok && _problems.empty();
}

bool DevOverlay::SaveScene(const Scene& scene, std::string& message) {
    if (!_loader) {
        message = "this scene was not loaded from a file";
        return false;
    }
    std::vector<ContentProblem> problems;
    const auto project = ReadProject(_loader->AssetsRoot() / "project.json", problems);
    const int index = scene.BuildIndex();
    if (!project || index < 0 || static_cast<size_t>(index) >= project->Scenes.size()) {
        message = "scene \"" + scene.Name() + "\" has no file in project.json";
        return false;
    }
    const std::string& path = project->Scenes[static_cast<size_t>(index)].Path;
    const Json document = _loader->SaveScene(scene);
    // A document that would lose part of the scene is not written: the file keeps what it holds.
    if (_loader->ProblemCount() > 0) {
        const auto& lost = _loader->Problems();
        message =
            "not saved: " + (lost.empty() ? std::string("the scene cannot be written whole") : lost.front().ToString());
        return false;
    }
    if (!_loader->WriteFile(path, document)) {
        message = "could not write " + path;
        if (!_loader->Problems().empty()) message += ": " + _loader->Problems().back().Reason;
        return false;
    }
    message = "saved " + path;
    return true;
}

void DevOverlay::Draw(World& world) {
    if (ImGui::CollapsingHeader("Hierarchy", ImGuiTreeNodeFlags_DefaultOpen)) DrawHierarchy(world);
    if (_selected && ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) DrawInspector(world);
}

void DevOverlay::DrawHierarchy(World& world) {
    for (const auto& scene : world.Scenes()) {
        ImGui::PushID(scene.get());
        const bool open = ImGui::TreeNodeEx("scene", ImGuiTreeNodeFlags_DefaultOpen, "%s", scene->Name().c_str());
        if (_loader) {
            ImGui::SameLine();
            if (ImGui::SmallButton("Save scene")) {
                std::string message;
                SaveScene(*scene, message);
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
    if (object.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (&object == _selected.Get()) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.ActiveSelf()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name.c_str());
    if (!object.ActiveSelf()) ImGui::PopStyleColor();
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
    ImGui::PushItemWidth(-std::min(room, ImGui::GetContentRegionAvail().x * 0.66f));
    bool active = object.ActiveSelf();
    if (ImGui::Checkbox(object.Name.c_str(), &active)) object.SetActive(active);
    Transform& t = object.GetTransform();
    Vector3 p = t.LocalPosition();
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.SetLocalPosition(p);
    Vector3 e = t.LocalEulerAngles();
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
    Vector3 s = t.LocalScale();
    if (ImGui::DragFloat3("scale", &s.x, 0.02f)) t.SetLocalScale(s);
    for (Component* c : object.GetComponents<Component>()) {
        const TypeInfo* type = _types.TypeOf(*c);
        ImGui::PushID(c);
        const std::string title = type ? type->Name : std::string("(unregistered component)");
        bool enabled = c->Enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) c->SetEnabled(enabled);
        ImGui::SameLine();
        if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s", title.c_str())) {
            if (type) {
                for (const FieldInfo& f : type->Fields) {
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
    ImGui::PopItemWidth();
}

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
            const Json parsed = Json::parse(buffer, nullptr, false);
            if (parsed.is_discarded()) {
                _problems = {field + ": not JSON (a text needs quotes)"};
            } else if (SetFieldValue(component, field, parsed)) {
                _edits.erase(id);
                ImGui::PopID();
                return;
            }
        }
        if (ImGui::IsItemActive()) {
            text = buffer;
        } else if (!ImGui::IsItemActive() && !added && !ImGui::IsItemFocused()) {
            text = value.dump();  // not being typed in: follow the live value
        }
    }
    ImGui::PopID();
}

}  // namespace Arcade
