/*
 * Draws the panel and the view's overlay each frame and turns clicks, drags and keys into calls on
 * SceneEditor. Calls that change the document wait in _after, which Draw runs once the hierarchy
 * and the fields have been walked. It is a single slot: a later request in the same frame replaces
 * an earlier one, except at the end of a handle drag, which chains the two. Selecting an object,
 * switching the tool and moving the view happen at once. The editor's camera is applied last, to
 * whichever camera object exists by then.
 */
#include "EditorView.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "SceneEditor.h"
#include "ScenePicking.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace Arcade {

using namespace Engine;

namespace {

// ImGui pairs a drag with its drop targets by this string, so the source in DrawNode and the
// targets there and in DrawHierarchy must share it. The payload is the raw bytes of one int64_t
// entry id.
constexpr const char* EntryPayload = "editor-entry";
// Measured in points, not pixels, so the same hand movement turns the view equally on a dense
// display: 100 points make 35 degrees.
constexpr float OrbitDegreesPerPoint = 0.35f;
constexpr float KeyOrbitDegrees = 1.5f;  // per frame while an arrow key is held
const ImVec4 ProblemColour{1.0f, 0.45f, 0.4f, 1.0f};
const ImVec4 NoteColour{1.0f, 0.8f, 0.4f, 1.0f};

// Channels are clamped before rounding, so a value above 1 saturates rather than spilling into the
// next byte; 0.5 becomes 128. `alpha` scales the colour's own alpha.
ImU32 Packed(const Color& c, float alpha = 1.0f) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

// Pixels (origin bottom-left) to ImGui points (origin top-left), and back.
ImVec2 ToPoints(const EditorView::Screen& s, Vector2 pixels) {
    // On a window of 800 x 600 points and 1600 x 1200 pixels, pixel (400, 900) becomes point (200,
    // 150): y is flipped first, then scaled.
    return {pixels.x * s.PointsWidth / s.PixelsWidth, (s.PixelsHeight - pixels.y) * s.PointsHeight / s.PixelsHeight};
}
// The inverse, so it scales first and flips afterwards: point (200, 150) on that window gives
// pixel (400, 900) again.
Vector2 ToPixels(const EditorView::Screen& s, ImVec2 points) {
    return {points.x * s.PixelsWidth / s.PointsWidth, s.PixelsHeight - points.y * s.PixelsHeight / s.PointsHeight};
}

// The selection's box: its own parts and everything below it.
bool TreeBounds(const SceneObject& object, Vector3& min, Vector3& max) {
    // Stays false when no visited object has a box; `min` and `max` are then left untouched, so
    // callers must check the result before using them.
    bool any = false;
    std::vector<const SceneObject*> stack{&object};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        Vector3 lo, hi;
        if (o->ActiveInHierarchy() && ObjectBounds(*o, lo, hi)) {
            // The first box is taken as it is, because the caller's values hold no box to merge
            // with yet.
            min = any ? Vector3::Min(min, lo) : lo;
            max = any ? Vector3::Max(max, hi) : hi;
            any = true;
        }
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    return any;
}

// The upper bound matches the four floats DrawField edits in place. Longer, shorter or mixed
// arrays fall through to its JSON text box.
bool IsNumberArray(const Json& v) {
    return v.is_array() && v.size() >= 2 && v.size() <= 4 &&
           std::all_of(v.begin(), v.end(), [](const Json& j) { return j.is_number(); });
}

}  // namespace

// The share applies to narrow windows and the cap to wide ones: 800 points give 368, while 1000
// would give 460 and are held at 440.
float EditorView::PanelWidth(float pointsWidth) { return std::min(440.0f, pointsWidth * 0.46f); }

void EditorView::ShiftFraming(SceneEditor& editor, const Screen& screen) {
    // Half the panel's width is how far the free area's middle lies from the window's middle. At
    // 1000 points and 2000 pixels wide, that is 220 points, or 440 pixels.
    editor.FrameShiftPixels = PanelWidth(screen.PointsWidth) * 0.5f * screen.PixelsWidth / screen.PointsWidth;
}

void EditorView::Draw(const Screen& screen, bool canLeave) {
    // Refreshed before anything else, so a framing request run later in this frame uses the
    // current window size.
    ShiftFraming(_editor, screen);
    // Edits load the view again, which replaces the objects being drawn: they run after drawing.
    _after = nullptr;
    DrawViewOverlay(screen);
    DrawPanel(screen, canLeave);
    const ImGuiIO& io = ImGui::GetIO();
    // ImGui claims the pointer while it is over the panel, which keeps panel clicks from picking
    // in the view. A press that began outside its windows stays unclaimed, so a handle drag can
    // pass over the panel.
    if (!io.WantCaptureMouse) HandleViewInput(screen);
    // While a text box is being typed in, letters such as W or E belong to the text and must not
    // switch tools.
    if (!io.WantCaptureKeyboard) HandleKeys();
    if (_after) {
        // Moved into a local first, so the closure outlives its own call and the slot is already
        // empty while it runs.
        auto run = std::move(_after);
        _after = nullptr;
        run();
    }
    // Looked up again rather than remembered from above, since the edit just run may have replaced
    // the camera. This also carries over the arrow keys' changes, which HandleKeys makes without
    // applying them.
    if (SceneObject* camera = _editor.ViewCamera() ? &_editor.ViewCamera()->Owner() : nullptr)
        _editor.View.ApplyTo(camera->GetTransform());
}

void EditorView::DrawPanel(const Screen& screen, bool canLeave) {
    const float width = PanelWidth(screen.PointsWidth);
    // Position and size are forced each frame, so the panel follows the window when it is resized.
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(width, screen.PointsHeight), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.86f);
    ImGui::Begin("Editor", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
    DrawToolbar(canLeave);
    if (!_editor.Playing()) {
        if (ImGui::CollapsingHeader("File")) DrawFile();
        if (ImGui::CollapsingHeader("Hierarchy", ImGuiTreeNodeFlags_DefaultOpen)) DrawHierarchy();
        if (ImGui::CollapsingHeader("Add", ImGuiTreeNodeFlags_DefaultOpen)) DrawAdd();
        // The test of Selected() comes first because DrawSelected dereferences it without a check
        // of its own.
        if (_editor.Selected() && ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen)) DrawSelected();
    }
    ImGui::End();
}

void EditorView::DrawToolbar(bool canLeave) {
    const SceneDocument* doc = _editor.Document();
    ImGui::Text("%s%s", doc ? doc->Path().c_str() : "(nothing open)", _editor.Modified() ? " *" : "");
    if (_editor.Playing()) {
        if (ImGui::Button("Stop")) _after = [this] { _editor.Stop(); };
    } else {
        if (ImGui::Button("Save")) _after = [this] { _editor.Save(); };
        ImGui::SameLine();
        if (ImGui::Button("Undo")) _after = [this] { _editor.Undo(); };
        ImGui::SameLine();
        if (ImGui::Button("Redo")) _after = [this] { _editor.Redo(); };
        ImGui::SameLine();
        if (ImGui::Button("Play")) _after = [this] { _editor.Play(); };
        ImGui::SameLine();
        if (ImGui::Button("Frame")) _after = [this] { _editor.FrameSelection(); };
    }
    if (canLeave) {
        ImGui::SameLine();
        // The flag stays set until ClearLeave is called, so the owner may read it at any time
        // after Draw.
        if (ImGui::Button("Back to the game")) _leave = true;
    }
    if (!_editor.Playing()) {
        // ImGui's radio buttons compare and write an int, so the tool passes through a copy that
        // is stored back after the third button.
        int tool = static_cast<int>(_editor.Handles.Tool);
        ImGui::RadioButton("move", &tool, static_cast<int>(HandleTool::Move));
        ImGui::SameLine();
        ImGui::RadioButton("rotate", &tool, static_cast<int>(HandleTool::Rotate));
        ImGui::SameLine();
        ImGui::RadioButton("scale", &tool, static_cast<int>(HandleTool::Scale));
        _editor.Handles.Tool = static_cast<HandleTool>(tool);
        ImGui::Checkbox("snap (or hold Ctrl)", &_snap);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(70);
        ImGui::InputFloat("grid", &_editor.Handles.GridStep, 0, 0, "%.2f");
        // Zero or a negative number can be typed into the box; the step is raised to 0.01 so it
        // stays positive for snapping.
        _editor.Handles.GridStep = std::max(_editor.Handles.GridStep, 0.01f);
    }
    if (!_editor.Message().empty()) ImGui::TextWrapped("%s", _editor.Message().c_str());
    if (!_editor.Problems().empty()) {
        ImGui::TextColored(ProblemColour, "The saved file has problems; the game will not load it:");
        // Passed as an argument to "%s", not as the format itself, so a percent sign inside the
        // message is printed as it stands.
        for (const std::string& p : _editor.Problems()) ImGui::TextColored(ProblemColour, "%s", p.c_str());
    }
    // "notes" is the node's identity and the counted text only its label, so the node stays open
    // when the number changes.
    if (!_editor.ViewNotes().empty() &&
        ImGui::TreeNode("notes", "%zu notes from loading the view", _editor.ViewNotes().size())) {
        for (const std::string& n : _editor.ViewNotes()) ImGui::TextColored(NoteColour, "%s", n.c_str());
        ImGui::TreePop();
    }
}

void EditorView::DrawFile() {
    // A path in the assets folder: another file to open, a new one, or where to save this one.
    char path[512];
    // At most 511 bytes are shown, and the next line terminates the text when the path fills the
    // buffer. _path itself changes only when the box reports an edit.
    std::strncpy(path, _path.c_str(), sizeof path - 1);
    path[sizeof path - 1] = '\0';
    if (ImGui::InputText("path", path, sizeof path)) _path = path;
    const std::string file = _path;
    // The closures hold their own copy of the path, because the call happens after this method has
    // returned.
    if (ImGui::Button("Open")) _after = [this, file] { _editor.Open(file); };
    ImGui::SameLine();
    if (ImGui::Button("Save as")) _after = [this, file] { _editor.SaveAs(file); };
    if (ImGui::Button("New scene")) _after = [this, file] { _editor.NewScene(file); };
    ImGui::SameLine();
    if (ImGui::Button("New template")) {
        // The root is named after the file: templates/levels/Meadow.template.json holds "Meadow".
        std::string name = file.substr(file.find_last_of('/') + 1);
        // Cut at the first dot, so both extensions go. Without a slash, npos + 1 wraps to 0 and
        // the whole path is the name; without a dot, nothing is cut.
        name = name.substr(0, name.find('.'));
        _after = [this, file, name] { _editor.NewTemplate(file, name); };
    }
}

void EditorView::DrawHierarchy() {
    const Scene* scene = _editor.ViewScene();
    if (!scene) return;
    for (const auto& root : scene->Roots()) DrawNode(*root);
    // Dropped here: to the top level.
    ImGui::TextDisabled("(drop here: top level)");
    // The target is the last item drawn, here the line of text above, so nothing may be drawn
    // between them.
    if (ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload(EntryPayload)) {
            int64_t moved = 0;
            // Copied bytewise, since the payload arrives as an untyped pointer with no promise of
            // alignment.
            std::memcpy(&moved, p->Data, sizeof moved);
            _after = [this, moved] { _editor.Parent(moved, std::nullopt); };
        }
        ImGui::EndDragDropTarget();
    }
}

void EditorView::DrawNode(SceneObject& object) {
    // EntryOf may answer with an entry whose own object is a different one, so having an entry is
    // not enough: the pointer comparison below decides.
    const std::optional<int64_t> entry = _editor.EntryOf(object);
    // An object with an entry of its own (not one a template instance made).
    const bool own = entry && _editor.ObjectOf(*entry) == &object;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (&object == _editor.Selected()) flags |= ImGuiTreeNodeFlags_Selected;
    const bool dim = !object.ActiveSelf() || !own;
    if (dim) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    // The object's address is the node's identity, so siblings that share a name keep separate
    // open states.
    const bool open = ImGui::TreeNodeEx(&object, flags, "%s", object.Name.c_str());
    if (dim) ImGui::PopStyleColor();
    // These queries concern the item drawn last, so they must come before the drag blocks add
    // anything. A click on the arrow opens the node without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) _editor.Select(&object);
    // Parent works on entry ids, so an object without an entry of its own can be neither dragged
    // nor dropped onto.
    if (own) {
        const int64_t id = *entry;
        if (ImGui::BeginDragDropSource()) {
            ImGui::SetDragDropPayload(EntryPayload, &id, sizeof id);
            ImGui::Text("%s", object.Name.c_str());
            ImGui::EndDragDropSource();
        }
        if (ImGui::BeginDragDropTarget()) {
            if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload(EntryPayload)) {
                int64_t moved = 0;
                std::memcpy(&moved, p->Data, sizeof moved);
                // Only a drop onto itself is filtered out here; a drop onto one of its own
                // descendants is passed to Parent like any other.
                if (moved != id) _after = [this, moved, id] { _editor.Parent(moved, id); };
            }
            ImGui::EndDragDropTarget();
        }
    }
    // ImGui reports a leaf as open too, so the TreePop is owed for it even though the loop has
    // nothing to draw.
    if (open) {
        for (const auto& child : object.Children()) DrawNode(*child);
        ImGui::TreePop();
    }
}

void EditorView::DrawAdd() {
    // The project's templates, read again now and then (a walk of the folder is not for every frame).
    if (_templatesAge-- <= 0) {
        _templates = _editor.TemplateFiles();
        _templatesAge = TemplateListFrames;
    }
    std::vector<std::string> choices = SceneEditor::Primitives();
    // Primitives come first, which is how the index alone tells the kinds apart later: with 4
    // primitives, index 3 is the last of them and index 4 the first template.
    choices.insert(choices.end(), _templates.begin(), _templates.end());
    // The list can shrink between reads, so the remembered choice is brought back into range
    // before it is used as an index. This counts on at least one choice being there.
    _addChoice = std::clamp(_addChoice, 0, static_cast<int>(choices.size()) - 1);
    if (ImGui::BeginCombo("##add", choices[static_cast<size_t>(_addChoice)].c_str())) {
        for (size_t i = 0; i < choices.size(); ++i) {
            if (ImGui::Selectable(choices[i].c_str(), static_cast<int>(i) == _addChoice))
                _addChoice = static_cast<int>(i);
        }
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    ImGui::Checkbox("inside selected", &_addInside);
    if (ImGui::Button("Add")) {
        const std::string choice = choices[static_cast<size_t>(_addChoice)];
        const bool primitive = static_cast<size_t>(_addChoice) < SceneEditor::Primitives().size();
        // With nothing selected, the ticked box has no effect and the new object goes to the top
        // level.
        const std::optional<int64_t> parent = _addInside ? _editor.SelectedEntry() : std::nullopt;
        // On the ground where the view looks (the parent's space when inside one).
        Vector3 at{_editor.View.Focus.x, 0.0f, _editor.View.Focus.z};
        if (parent) {
            // With an unrotated, unscaled parent at (10, 0, 0), the ground point (12, 0, 5)
            // becomes (2, 0, 5), so the object still lands where the view looks.
            if (SceneObject* p = _editor.ObjectOf(*parent)) at = p->GetTransform().InverseTransformPoint(at);
        }
        // Captured by value: `choices` and the other locals are gone by the time Draw runs this.
        _after = [this, choice, primitive, parent, at] {
            if (primitive) {
                _editor.AddPrimitive(choice, parent, at);
            } else {
                _editor.AddTemplate(choice, parent, at);
            }
        };
    }
}

void EditorView::DrawSelected() {
    SceneObject& object = *_editor.Selected();
    const std::optional<int64_t> entry = _editor.EntryOf(object);
    const bool own = entry && _editor.ObjectOf(*entry) == &object;
    // Widget identities hang on the object's address, so text being typed for one object does not
    // carry over to the next selection's boxes.
    ImGui::PushID(&object);
    bool active = object.ActiveSelf();
    // Holding a reference is sound only because the closure runs at the end of this same Draw,
    // before any other edit can replace the object.
    if (ImGui::Checkbox("##active", &active)) _after = [this, &object, active] { _editor.SetActive(object, active); };
    ImGui::SameLine();
    if (own) {
        const int64_t id = *entry;
        char name[256];
        std::strncpy(name, object.Name.c_str(), sizeof name - 1);
        name[sizeof name - 1] = '\0';
        // True only on Enter, so a rename is one edit instead of one for each letter. ImGui keeps
        // the unfinished text itself, which is why refilling the buffer every frame does not
        // disturb typing.
        if (ImGui::InputText("name", name, sizeof name, ImGuiInputTextFlags_EnterReturnsTrue)) {
            const std::string typed = name;
            _after = [this, id, typed] { _editor.Rename(id, typed); };
        }
        if (ImGui::Button("Duplicate")) _after = [this, id] { _editor.Duplicate(id); };
        ImGui::SameLine();
        if (ImGui::Button("Delete")) _after = [this, id] { _editor.Delete(id); };
        ImGui::SameLine();
        ImGui::TextDisabled("id %lld", static_cast<long long>(id));
        Transform& t = object.GetTransform();
        Vector3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
        // ImGui reads and writes three floats starting at x, so this relies on x, y and z lying
        // side by side. It edits the copies made above; the object changes only through the queued
        // call.
        if (ImGui::InputFloat3("position", &p.x, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
            _after = [this, id, p] { _editor.SetLocalPosition(id, p); };
        if (ImGui::InputFloat3("rotation", &e.x, "%.2f", ImGuiInputTextFlags_EnterReturnsTrue))
            _after = [this, id, e] { _editor.SetLocalEulerAngles(id, e); };
        if (ImGui::InputFloat3("scale", &s.x, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue))
            _after = [this, id, s] { _editor.SetLocalScale(id, s); };
    } else {
        ImGui::TextWrapped(
            "%s (placed by its template; fields and the active flag are saved as the instance's "
            "overrides)",
            object.Name.c_str());
    }
    for (Component* c : object.GetComponents<Component>()) {
        const TypeInfo* type = _editor.Types().TypeOf(*c);
        // Components whose type is not registered have no field list to draw and are skipped.
        if (!type || c == &object.GetTransform()) continue;  // the placement is edited above
        // Each component's node is called "component", so the pointer is what keeps two of them,
        // even of one type, apart.
        ImGui::PushID(c);
        bool enabled = c->Enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) _after = [this, c, enabled] { _editor.SetEnabled(*c, enabled); };
        ImGui::SameLine();
        if (ImGui::TreeNodeEx("component", ImGuiTreeNodeFlags_DefaultOpen, "%s", type->Name.c_str())) {
            for (const FieldInfo& f : type->Fields) DrawField(*c, f.Name, _editor.FieldValue(*c, f.Name));
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    ImGui::PopID();
}

void EditorView::DrawField(Component& component, const std::string& field, const Json& value) {
    ImGui::PushID(field.c_str());
    const char* label = field.c_str();
    Component* c = &component;
    // Only queues the value. The field's name is copied, and the component pointer has to last
    // just until the end of this Draw.
    auto set = [this, c, field](Json v) { _after = [this, c, field, v] { _editor.SetField(*c, field, v); }; };
    const ImGuiInputTextFlags enter = ImGuiInputTextFlags_EnterReturnsTrue;
    // The order of the tests matters: is_number is also true for integers, so the integer test has
    // to come before it. A stored 3 gets a whole-number box and 3.0 a decimal one.
    if (value.is_boolean()) {
        bool b = value.get<bool>();
        if (ImGui::Checkbox(label, &b)) set(b);
    } else if (value.is_number_integer()) {
        int v = static_cast<int>(value.get<int64_t>());
        if (ImGui::InputInt(label, &v, 0, 0, enter)) set(v);
    } else if (value.is_number()) {
        float v = value.get<float>();
        if (ImGui::InputFloat(label, &v, 0, 0, "%.3f", enter)) set(v);
    } else if (IsNumberArray(value)) {
        float v[4] = {};
        // IsNumberArray has limited the size to four, so `v` cannot overrun.
        for (size_t i = 0; i < value.size(); ++i) v[i] = value[i].get<float>();
        if (ImGui::InputScalarN(label, ImGuiDataType_Float, v, static_cast<int>(value.size()), nullptr, nullptr, "%.3f",
                                enter)) {
            // Changing one element sends the whole array again, with as many elements as before.
            Json out = Json::array();
            for (size_t i = 0; i < value.size(); ++i) out.push_back(v[i]);
            set(out);
        }
    } else {
        // Anything else (texts, references, lists, structs) as the JSON the file holds; Enter applies.
        const std::string id = std::to_string(reinterpret_cast<uintptr_t>(c)) + field;
        // Keeps text that is already being typed and fills in the file's value only for a new key.
        // The key includes the component's address, so equal field names on two components do not
        // mix.
        auto [it, added] = _typed.try_emplace(id, value.dump());
        char buffer[2048];
        std::strncpy(buffer, it->second.c_str(), sizeof buffer - 1);
        buffer[sizeof buffer - 1] = '\0';
        if (ImGui::InputText(label, buffer, sizeof buffer, enter)) {
            // With exceptions turned off, text that is not valid JSON comes back as a discarded
            // value, and the field is not set.
            const Json parsed = Json::parse(buffer, nullptr, false);
            if (parsed.is_discarded()) {
                it->second = buffer;
            } else {
                set(parsed);
                // Dropped so that the next draw starts from the value then in force. `it` is
                // invalid from here on, hence the early return, which must pop the ID pushed at
                // the top.
                _typed.erase(it);
                ImGui::PopID();
                return;
            }
        } else if (ImGui::IsItemActive()) {
            it->second = buffer;
        } else if (!added) {
            it->second = value.dump();  // not being typed in: follow the file's value
        }
    }
    ImGui::PopID();
}

void EditorView::DrawViewOverlay(const Screen& screen) {
    const Camera* camera = _editor.ViewCamera();
    SceneObject* selected = _editor.Selected();
    if (!camera || !selected || _editor.Playing()) return;
    // The background list lies behind ImGui's windows, so the panel covers any part of the box or
    // handles that reaches under it.
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const Vector3 eye = camera->GetTransform().Position();
    const Vector3 forward = camera->GetTransform().Forward();
    // Measures depth along the view direction. A point behind the eye would still project to some
    // place on the screen, so an edge is left out unless both its ends pass.
    auto visible = [&](Vector3 p) { return Vector3::Dot(p - eye, forward) > camera->NearClipPlane; };
    auto project = [&](Vector3 p) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        return ToPoints(screen, {s.x, s.y});
    };
    // The box around the selection.
    Vector3 min, max;
    if (TreeBounds(*selected, min, max)) {
        const ImU32 boxColour = IM_COL32(255, 200, 40, 255);
        // Bits 0, 1 and 2 of a corner's number choose max over min on x, y and z, and an edge
        // joins two corners that differ in one bit. Skipping bits already set draws each of the 12
        // edges once: corner 5 has only the y bit free and joins corner 7.
        for (int a = 0; a < 8; ++a) {
            for (int axis = 0; axis < 3; ++axis) {
                const int b = a | (1 << axis);
                if (b == a) continue;
                auto corner = [&](int i) {
                    return Vector3{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
                };
                if (visible(corner(a)) && visible(corner(b)))
                    list.AddLine(project(corner(a)), project(corner(b)), boxColour, 2.0f);
            }
        }
    }
    // The handles, on an object with an entry of its own.
    const std::optional<int64_t> entry = _editor.SelectedEntry();
    if (!entry || _editor.ObjectOf(*entry) != selected) return;
    const Transform& t = selected->GetTransform();
    // Position and rotation are in world space but the scale is local. HandleViewInput builds its
    // placement the same way, so that what lights up is also what a click grabs.
    const Placement at{t.Position(), t.Rotation(), t.LocalScale()};
    // The part under the pointer lights up (once the pointer has moved: a pointer that never did is
    // nowhere the user put it).
    const ImGuiIO& io = ImGui::GetIO();
    if (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f) _pointerMoved = true;
    // During a drag the grabbed part stays lit, even when the pointer slides off it.
    const HandlePart hover = _editor.Handles.Dragging() ? _editor.Handles.DraggedPart()
                             : _pointerMoved ? _editor.Handles.HitTest(*camera, at, ToPixels(screen, io.MousePos))
                                             : HandlePart::None;
    for (const HandleShape& shape : _editor.Handles.Shapes(*camera, at)) {
        std::vector<ImVec2> points;
        for (const Vector2& p : shape.Points) points.push_back(ToPoints(screen, p));
        const bool lit = shape.Part == hover;
        // A lit filled shape stays partly transparent, so the object behind it can still be seen.
        const ImU32 colour = lit ? IM_COL32(255, 235, 60, shape.Filled ? 170 : 255) : Packed(shape.Tint);
        if (shape.Filled) {
            list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
        } else {
            // The 0 leaves the line open, so a ring closes only if its points end where they
            // began.
            list.AddPolyline(points.data(), static_cast<int>(points.size()), colour, 0, 4.0f);
            if (_editor.Handles.Tool != HandleTool::Rotate && points.size() == 2) {
                // A knob on the tip: a square for scale, a disc for move.
                if (_editor.Handles.Tool == HandleTool::Scale) {
                    list.AddRectFilled(ImVec2(points[1].x - 6, points[1].y - 6),
                                       ImVec2(points[1].x + 6, points[1].y + 6), colour);
                } else {
                    list.AddCircleFilled(points[1], 6.0f, colour);
                }
            }
        }
    }
}

void EditorView::HandleViewInput(const Screen& screen) {
    const ImGuiIO& io = ImGui::GetIO();
    Camera* camera = _editor.ViewCamera();
    if (!camera || _editor.Playing()) return;
    const Vector2 pointer = ToPixels(screen, io.MousePos);
    const float toPixels = screen.PixelsHeight / screen.PointsHeight;
    // Camera: right drag orbits, middle (or shift + right) drag pans, the wheel zooms.
    const bool pan = io.MouseDown[2] || (io.MouseDown[1] && io.KeyShift);
    // Pan wants pixels with y pointing up, while ImGui reports points with y pointing down. At 2
    // pixels a point, a drag of 10 points downwards is passed as -20.
    if (pan) {
        _editor.View.Pan({io.MouseDelta.x * toPixels, -io.MouseDelta.y * toPixels}, screen.PixelsHeight,
                         camera->FieldOfView);
    } else if (io.MouseDown[1]) {
        _editor.View.Orbit(io.MouseDelta.x * OrbitDegreesPerPoint, io.MouseDelta.y * OrbitDegreesPerPoint);
    }
    if (io.MouseWheel != 0.0f) _editor.View.Zoom(io.MouseWheel);
    // Applied before the clicks are handled, so hit tests and picking use the camera as this frame
    // has just moved it.
    _editor.View.ApplyTo(camera->GetTransform());

    SceneObject* selected = _editor.Selected();
    const std::optional<int64_t> entry = _editor.SelectedEntry();
    const bool handles = selected && entry && _editor.ObjectOf(*entry) == selected;
    const Transform* t = selected ? &selected->GetTransform() : nullptr;
    if (io.MouseClicked[0]) {
        // A press counts as a pick until a handle takes it. The editor's own drag begins only
        // after the handles have accepted theirs, which keeps BeginDrag and EndDrag paired.
        _picking = true;
        if (handles) {
            const Placement at{t->Position(), t->Rotation(), t->LocalScale()};
            const HandlePart part = _editor.Handles.HitTest(*camera, at, pointer);
            if (part != HandlePart::None && _editor.Handles.BeginDrag(part, *camera, at, pointer)) {
                _editor.BeginDrag();
                _picking = false;
            }
        }
    }
    if (_editor.Handles.Dragging() && io.MouseDown[0] && handles) {
        const Placement to = _editor.Handles.DragTo(*camera, pointer, _snap || io.KeyCtrl);
        // The id is captured instead of the object, since every step of a drag may replace the
        // objects in the view.
        const int64_t id = *entry;
        _after = [this, id, to] { _editor.SetPlacement(id, to); };
    }
    if (io.MouseReleased[0]) {
        if (_editor.Handles.Dragging()) {
            _editor.Handles.EndDrag();
            // EndDrag must come last, so an edit already waiting is wrapped and run first instead
            // of being overwritten.
            _after = [this, previous = std::move(_after)] {
                if (previous) previous();
                _editor.EndDrag();
            };
        } else if (_picking) {
            // Picking waits for the release and uses the pointer's position at that moment, not
            // where the button went down.
            _after = [this, camera, pointer] { _editor.Pick(*camera, pointer); };
        }
        // A press on the panel never reaches this method, so with the flag cleared here, letting
        // go over the view afterwards picks nothing.
        _picking = false;
    }
}

void EditorView::HandleKeys() {
    const Input& in = _editor.GetWorld().GetInput();
    const ImGuiIO& io = ImGui::GetIO();
    // Tested before the check for playing, because the same key has to stop play. The return keeps
    // other keys of this frame from replacing the request.
    if (in.GetKeyDown(KeyCode::F5)) {
        _after = [this] { _editor.Playing() ? _editor.Stop() : _editor.Play(); };
        return;
    }
    if (_editor.Playing()) return;
    if (io.KeyCtrl) {
        if (in.GetKeyDown(KeyCode::Z)) _after = [this] { _editor.Undo(); };
        if (in.GetKeyDown(KeyCode::Y)) _after = [this] { _editor.Redo(); };
        if (in.GetKeyDown(KeyCode::S)) _after = [this] { _editor.Save(); };
        if (in.GetKeyDown(KeyCode::D)) {
            if (auto id = _editor.SelectedEntry()) _after = [this, id] { _editor.Duplicate(*id); };
        }
        // Leaves even when no shortcut matched, so Ctrl with E or R does not change the tool.
        return;
    }
    if (in.GetKeyDown(KeyCode::W)) _editor.Handles.Tool = HandleTool::Move;
    if (in.GetKeyDown(KeyCode::E)) _editor.Handles.Tool = HandleTool::Rotate;
    if (in.GetKeyDown(KeyCode::R)) _editor.Handles.Tool = HandleTool::Scale;
    if (in.GetKeyDown(KeyCode::F)) _after = [this] { _editor.FrameSelection(); };
    if (in.GetKeyDown(KeyCode::Delete)) {
        SceneObject* selected = _editor.Selected();
        const std::optional<int64_t> id = _editor.SelectedEntry();
        // Deleting requires the entry's own object to be selected. Ctrl+D above takes whatever
        // entry SelectedEntry gives, without that test.
        if (selected && id && _editor.ObjectOf(*id) == selected) _after = [this, id] { _editor.Delete(*id); };
    }
    // The keyboard's camera: arrows orbit, shift + up/down zooms.
    const bool shift = io.KeyShift;
    if (in.GetKey(KeyCode::LeftArrow)) _editor.View.Orbit(-KeyOrbitDegrees, 0);
    if (in.GetKey(KeyCode::RightArrow)) _editor.View.Orbit(KeyOrbitDegrees, 0);
    // Repeats each frame while held. A quarter step multiplies the distance by about 0.974, so the
    // zoom is gradual; without shift, the pitch rises and the camera climbs above the focus.
    if (in.GetKey(KeyCode::UpArrow)) shift ? _editor.View.Zoom(0.25f) : _editor.View.Orbit(0, KeyOrbitDegrees);
    if (in.GetKey(KeyCode::DownArrow)) shift ? _editor.View.Zoom(-0.25f) : _editor.View.Orbit(0, -KeyOrbitDegrees);
}

}  // namespace Arcade
