/*
 * Runs the editing of one scene or template on top of a live World. The SceneDocument is the truth
 * and the world's objects are a view of it: Edit changes the document, Rebuild turns it into text
 * and loads that through a build list entry, and AfterLoad maps entry ids to the new objects.
 * SetPlacement instead moves the live object and writes the same values without a reload. Because
 * a reload replaces the objects, the selection is kept as an id and a path. StartDocument gives
 * the world separate stores, and Close puts the world's own back.
 */
#include "SceneEditor.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <system_error>

#include "EntryLocation.h"
#include "ScenePicking.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/ContentChecks.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Arcade {

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Passes the address of x and a count of 3, so it counts on x, y and z lying next to each other in
// that order.
Json Vector(Vector3 v) { return detail::FloatArray(&v.x, 3); }

// The name a file's objects are shown under: "Game" for scenes/Game.scene.json.
std::string StemOf(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    // The longer endings come first: with ".json" in front, Game.scene.json would be cut to
    // "Game.scene". The strict size test below keeps a file named just ".json" from getting an
    // empty name.
    for (const char* ending : {".scene.json", ".template.json", ".json"}) {
        const std::string e = ending;
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return name.substr(0, name.size() - e.size());
    }
    return name;
}

void Lines(const std::vector<ContentProblem>& problems, std::string& out) {
    for (const ContentProblem& p : problems) out += (out.empty() ? "" : "\n") + p.ToString();
}

bool Near(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() <= 1e-12f; }

}  // namespace

const std::vector<std::string>& SceneEditor::Primitives() {
    static const std::vector<std::string> names = {"Empty", "Cube", "Sphere", "Capsule", "Cylinder", "Plane"};
    return names;
}

SceneEditor::SceneEditor(World& world, SceneLoader& loader, const TypeRegistry& types)
    : _world(world), _loader(loader), _types(types) {}

// Close works on the world, so the world has to outlive the editor.
SceneEditor::~SceneEditor() { Close(); }

// ---- the file ----

bool SceneEditor::Open(const std::string& path) {
    std::string reason, text;
    size_t errorByte = 0;
    Json data;
    const auto normal = SceneLoader::CheckPath(path, reason);
    // Each step runs only if the one before it succeeded, so reason explains the first failure.
    // From here on the document goes by the checked path and not by the one passed in.
    if (!normal || !_loader.Content().Read(*normal, ContentFolder::MaxDocumentBytes, text, reason) ||
        !SceneLoader::ParseJson(text, data, reason, errorByte)) {
        return Refused("cannot open " + path + ": " + reason);
    }
    std::optional<SceneDocument> document = SceneDocument::FromJson(std::move(data), *normal, reason);
    if (!document) return Refused(reason);
    return StartDocument(std::move(*document));
}

bool SceneEditor::FreePath(const std::string& path, std::string& normal) {
    std::string reason;
    const auto checked = SceneLoader::CheckPath(path, reason);
    if (!checked) return Refused(reason);
    std::error_code ec;
    // This only looks. The file is first written by Save, so a new document that is never saved
    // leaves nothing on disk.
    if (fs::exists(_loader.AssetsRoot() / *checked, ec)) return Refused(*checked + " exists already: open it instead");
    normal = *checked;
    return true;
}

bool SceneEditor::NewScene(const std::string& path) {
    std::string normal;
    if (!FreePath(path, normal)) return false;
    return StartDocument(SceneDocument::NewScene(normal));
}

bool SceneEditor::NewTemplate(const std::string& path, const std::string& rootName) {
    std::string normal;
    if (!FreePath(path, normal)) return false;
    if (rootName.empty()) return Refused("a template's root needs a name");
    return StartDocument(SceneDocument::NewTemplate(normal, rootName));
}

bool SceneEditor::StartDocument(SceneDocument document) {
    // Stop reloads the old document's view and EndDrag records its open drag, so both come before
    // that document is set aside.
    if (_playing) Stop();
    EndDrag();
    std::optional<SceneDocument> previous = std::move(_document);
    _document = std::move(document);
    // Done only while the world has its own stores. Taking them a second time would remember the
    // editor's stores as the world's, and Close could no longer give the player's back.
    if (!_storesTaken) {
        // What is loaded now (a running game) goes with the world's own stores, as at any scene
        // change; the view's components, which may write to the stores as they load and unload,
        // get stores of their own, and the player's saves are left alone.
        UnloadScenes();
        _worldSaves = _world.Saves();
        _worldPreferences = _world.Preferences();
        _saves = std::make_unique<SaveStore>(fs::path{});
        _preferences = std::make_unique<PreferenceStore>(fs::path{});
        _world.SetSaves(_saves.get());
        _world.SetPreferences(_preferences.get());
        _storesTaken = true;
    }
    InstallBuildEntry();
    std::string problems;
    if (!Rebuild(problems)) {
        // The file that was open stays open, with its history and selection.
        const std::string path = _document->Path();
        // path was copied first because this assignment replaces the document it came from. If no
        // file was open before, the editor is left without a document but still holds the stores
        // until Close.
        _document = std::move(previous);
        if (_document) {
            InstallBuildEntry();
            std::string ignored;
            Rebuild(ignored);
        }
        return Refused(path + " does not load:\n" + problems);
    }
    // Cleared only after a successful load. The selection has to be empty before FrameSelection,
    // which then frames the whole scene.
    _history.Clear();
    _selection.reset();
    _modified = false;
    _problems.clear();
    _message = "editing " + _document->Path();
    FrameSelection();
    return true;
}

void SceneEditor::InstallBuildEntry() {
    // The loading function reads _sceneText and _document when it is called, not now, so later
    // rebuilds only need a fresh _sceneText. It captures this, which is why Close has to replace
    // it.
    SceneBuildEntry entry{StemOf(_document->Path()),
                          [this](Scene& scene) { return _loader.LoadSceneText(_sceneText, _document->Path(), scene); }};
    std::vector<SceneBuildEntry> list = _world.BuildList();
    // The first time, the entry goes at the end so that existing indices stay valid: in a list of
    // 3 it gets index 3. Later documents overwrite the same slot.
    if (_buildIndex < 0 || _buildIndex >= static_cast<int>(list.size())) {
        list.push_back(std::move(entry));
        _buildIndex = static_cast<int>(list.size()) - 1;
    } else {
        list[static_cast<size_t>(_buildIndex)] = std::move(entry);
    }
    _world.SetBuildList(std::move(list));
}

void SceneEditor::UnloadScenes() {
    for (const auto& scene : _world.Scenes()) {
        // Destroying a root changes the list being walked and may take other roots with it, so the
        // roots are copied into Refs first and each is asked again before it is destroyed.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& root : scene->Roots()) roots.emplace_back(root.get());
        for (const Ref<SceneObject>& root : roots) {
            if (SceneObject* o = root.Get()) _world.DestroyNow(*o);
        }
    }
}

void SceneEditor::Close() {
    // A first file that failed to load leaves no document but does leave the stores taken, so that
    // case must still go through the whole of Close.
    if (!_document && !_storesTaken) return;
    // The view goes while the editor's stores are in place: its unloading writes nothing of the player's.
    UnloadScenes();
    _playing = false;
    // The camera is kept across loads, so it is destroyed on its own instead of being left for a
    // later load to clear.
    if (SceneObject* camera = _camera.Get()) _world.DestroyNow(*camera);
    _camera.Reset();
    if (_buildIndex >= 0 && _buildIndex < static_cast<int>(_world.BuildList().size())) {
        // The entry stays (indices of others must not move) but loads nothing from a gone editor.
        std::vector<SceneBuildEntry> list = _world.BuildList();
        list[static_cast<size_t>(_buildIndex)].Populate = [](Scene&) { return false; };
        _world.SetBuildList(std::move(list));
    }
    _buildIndex = -1;
    if (_storesTaken) {
        _world.SetSaves(_worldSaves);
        _world.SetPreferences(_worldPreferences);
        _storesTaken = false;
    }
    _document.reset();
    _byId.clear();
    _selection.reset();
    _history.Clear();
}

Scene* SceneEditor::ViewScene() const {
    for (const auto& scene : _world.Scenes()) {
        // _buildIndex is -1 after Close, and that value must not match a scene that has no place
        // in the build list.
        if (scene->BuildIndex() == _buildIndex && _buildIndex >= 0) return scene.get();
    }
    return nullptr;
}

bool SceneEditor::Save() { return _document ? SaveAs(_document->Path()) : Refused("nothing is open"); }

bool SceneEditor::SaveAs(const std::string& path) {
    if (!_document) return Refused("nothing is open");
    std::string reason;
    const auto normal = SceneLoader::CheckPath(path, reason);
    if (!normal) return Refused("not saved: " + reason);
    std::error_code ec;
    // The document's own path is the one case in which an existing file may be replaced.
    if (*normal != _document->Path() && fs::exists(_loader.AssetsRoot() / *normal, ec))
        return Refused("not saved: " + *normal + " exists already (another file is never written over)");
    if (!_loader.WriteFile(*normal, _document->Data())) {
        std::string why = _loader.Problems().empty() ? std::string() : ": " + _loader.Problems().back().Reason;
        return Refused("could not write " + *normal + why);
    }
    // Comes before Validate, which checks the file at the document's path.
    _document->SetPath(*normal);
    // A template read before (by a scene that holds instances of it) is read again when next used.
    if (_document->GetKind() == SceneDocument::Kind::Template) _loader.Forget(*normal);
    _modified = false;
    // Problems found here do not undo the save: the file stays written and the result is still
    // true, with the count in the message.
    Validate();
    if (_problems.empty()) {
        _message = "saved " + *normal + ": no problems";
    } else {
        _message = "saved " + *normal + " with " + std::to_string(_problems.size()) +
                   (_problems.size() == 1 ? " problem" : " problems") + ": fix them before the game loads it";
    }
    return true;
}

// Checks the file on disk and not _document, so it describes the last saved state. The checker's
// text output is split into lines, and what is left after trimming becomes _problems.
void SceneEditor::Validate() {
    _problems.clear();
    std::ostringstream out;
    const fs::path root = _loader.AssetsRoot();
    CheckContentFiles({(root / _document->Path()).string()}, root.string(), false, out, _types);
    _world.MakeCurrent();  // the check ran a world of its own
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The last two lines are the file's tally and the total.
    if (lines.size() >= 2) lines.resize(lines.size() - 2);
    const std::string prefix = root.generic_string() + "/";
    for (std::string& line : lines) {
        // Only a prefix at the very start is cut, so a line that mentions the folder further on
        // stays whole.
        if (line.rfind(prefix, 0) == 0) line = line.substr(prefix.size());
        _problems.push_back(std::move(line));
    }
}

std::vector<std::string> SceneEditor::TemplateFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path root = _loader.AssetsRoot();
    // With the error_code forms, a missing templates folder gives an empty list instead of an
    // exception, and an error on the way ends the walk with what was found so far.
    for (fs::recursive_directory_iterator it(root / "templates", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.ends_with(".template.json"))
            out.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the list the same from call to call.
    std::sort(out.begin(), out.end());
    return out;
}

// ---- the view ----

bool SceneEditor::Rebuild(std::string& problems) {
    // The text has to be ready before LoadSceneNow, whose build entry reads it. Pointers to
    // objects of the view must not be carried across this call; ids and instance paths can be.
    _sceneText = _document->AsScene().dump();
    bool loaded = false;
    if (_playing) {
        loaded = _world.LoadSceneNow(_buildIndex);
    } else {
        // What components say as they wake up for editing (a level's stations miss the player a
        // template does not hold) is no problem of the file: it is kept aside, not logged.
        LogCapture notes;
        loaded = _world.LoadSceneNow(_buildIndex);
        _viewNotes.clear();
        for (const LogLine& line : notes.Lines()) _viewNotes.push_back(line.Message);
    }
    if (!loaded) Lines(_loader.Problems(), problems);
    // Runs after a failed load as well, so that _byId does not go on listing the objects of the
    // previous view.
    AfterLoad();
    return loaded;
}

void SceneEditor::AfterLoad() {
    _byId.clear();
    Scene* scene = ViewScene();
    if (scene) {
        std::vector<SceneObject*> stack;
        for (const auto& root : scene->Roots()) stack.push_back(root.get());
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            // Objects for which the loader knows no id, such as those inside a template instance,
            // are left out and are reached by path from the instance's root. If an id came twice,
            // emplace would keep the first object.
            if (auto id = _loader.IdOf(*o)) _byId.emplace(*id, Ref<SceneObject>(o));
            for (const auto& child : o->Children()) stack.push_back(child.get());
        }
    }
    EnsureCamera();
    // In play the scene's own cameras and sounds have to work, so they are left as loaded.
    if (_playing || !scene) return;
    // The edit state is seen through the editor's camera and plays no sound.
    std::vector<Camera*> cameras;
    std::vector<AudioSource*> sounds;
    for (const auto& root : scene->Roots()) {
        root->GetComponentsInChildren(cameras, true);
        root->GetComponentsInChildren(sounds, true);
    }
    for (Camera* c : cameras) c->SetEnabled(false);
    for (AudioSource* s : sounds) s->SetEnabled(false);
}

void SceneEditor::EnsureCamera() {
    // Made once, and only when there is a scene to look at; later calls reuse it because it is
    // kept across loads.
    if (!_camera && ViewScene()) {
        SceneObject& object = _world.CreateObject("Editor camera");
        Camera& camera = object.AddComponent<Camera>();
        camera.IsMain = true;
        camera.FarClipPlane = 2000.0f;
        _world.KeepAcrossLoads(object);
        _camera = &object;
    }
    if (SceneObject* object = _camera.Get()) {
        // Off during play, so that the game is seen through its own cameras. The transform is
        // copied from View, which holds the editor's viewpoint, so moving the camera object
        // directly would not last.
        object->SetActive(!_playing);
        View.ApplyTo(object->GetTransform());
    }
}

Camera* SceneEditor::ViewCamera() const { return _camera ? _camera->GetComponent<Camera>() : nullptr; }

void SceneEditor::FrameSelection() {
    Vector3 min{}, max{};
    bool any = false;
    auto add = [&](const SceneObject& o) {
        Vector3 lo, hi;
        // An object without bounds counts as a single point, so even an empty object can be
        // framed.
        if (!ObjectBounds(o, lo, hi)) {
            lo = hi = o.GetTransform().Position();
        }
        // The first object sets the box. Merging it with the zero vectors instead would pull the
        // world's origin into every frame.
        min = any ? Vector3::Min(min, lo) : lo;
        max = any ? Vector3::Max(max, hi) : hi;
        any = true;
    };
    std::vector<const SceneObject*> stack;
    if (const SceneObject* selected = Selected()) {
        stack.push_back(selected);
    } else if (const Scene* scene = ViewScene()) {
        for (const auto& root : scene->Roots()) stack.push_back(root.get());
    }
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // UI elements are placed in screen units: they would make the box useless.
        if (!o->GetComponent<Camera>() && !o->GetComponent<RectTransform>()) add(*o);
        // Children are visited even when their parent was left out of the box.
        for (const auto& child : o->Children()) stack.push_back(child.get());
    }
    // With nothing to frame, the viewpoint stays where it is.
    if (!any) return;
    const Camera* camera = ViewCamera();
    const float fieldOfView = camera ? camera->FieldOfView : 60.0f;
    View.Frame(min, max, fieldOfView);
    // Comes after Frame, because the shift starts from the viewpoint that Frame has set. The
    // screen height and field of view are there to relate pixels to distance.
    View.Pan({FrameShiftPixels, 0.0f}, _world.GetInput().Frame().ScreenSize.y, fieldOfView);
    if (_camera) View.ApplyTo(_camera->GetTransform());
}

// ---- selection ----

void SceneEditor::Select(SceneObject* object) {
    if (!object || !_document) {
        _selection.reset();
        return;
    }
    EntryPlace place;
    std::string note;
    // An object made at run time has no entry to edit, so choosing it clears the selection and
    // shows the reason.
    if (!LocateEntry(_loader, _document->Data(), *object, place, note)) {
        _selection.reset();
        _message = note;
        return;
    }
    _selection = SelectionKey{place.EntryId, place.InstancePath};
}

bool SceneEditor::SelectEntry(int64_t id) {
    if (!ObjectOf(id)) {
        _selection.reset();
        return false;
    }
    _selection = SelectionKey{id, ""};
    return true;
}

// Looked up anew on each call, and null when the entry or the path inside it is not in the present
// view. The key is kept in that case, so undoing and redoing an addition brings the selection
// back.
SceneObject* SceneEditor::Selected() const {
    if (!_selection) return nullptr;
    SceneObject* entry = ObjectOf(_selection->Entry);
    if (!entry || _selection->Path.empty()) return entry;
    Transform* inner = SceneLoader::FindInstanceObject(entry->GetTransform(), _selection->Path);
    return inner ? &inner->Owner() : nullptr;
}

std::optional<int64_t> SceneEditor::SelectedEntry() const {
    return _selection ? std::optional<int64_t>(_selection->Entry) : std::nullopt;
}

SceneObject* SceneEditor::ObjectOf(int64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second.Get();
}

std::optional<int64_t> SceneEditor::EntryOf(const SceneObject& object) const {
    if (!_document) return std::nullopt;
    EntryPlace place;
    std::string note;
    // For an object inside a template instance this gives the id of the instance's entry, as the
    // object has none of its own.
    if (!LocateEntry(_loader, _document->Data(), object, place, note)) return std::nullopt;
    return place.EntryId;
}

SceneObject* SceneEditor::Pick(const Camera& camera, Vector2 screen) {
    SceneObject* hit = PickAt(_world, camera, screen);
    // A hit outside the edited scene counts as a miss, and a miss clears the selection. Returning
    // Selected instead of hit gives null for an object the file does not hold.
    if (hit && hit->GetScene() != ViewScene()) hit = nullptr;
    Select(hit);
    return Selected();
}

// ---- edits ----

bool SceneEditor::Refused(const std::string& why) {
    _message = why;
    return false;
}

bool SceneEditor::CheckEditable() {
    if (!_document) return Refused("nothing is open");
    if (_playing) return Refused("stop playing to edit: play changes nothing of the file");
    return true;
}

// The common way to make an edit that needs a reload. change alters the document and returns true,
// or fills error and returns false. The result must also load, otherwise the old document is put
// back and its view loaded again. The undo step is recorded only after that, so a refused edit
// adds nothing to the history.
template <typename F>
bool SceneEditor::Edit(const std::string& what, F&& change) {
    if (!CheckEditable()) return false;
    Json before = _dragStart ? *_dragStart : _document->Data();
    std::string error;
    if (!change(error)) {
        if (_document->Data() != before) _document->Restore(std::move(before));
        return Refused(what + " refused: " + error);
    }
    std::string problems;
    if (!Rebuild(problems)) {
        _document->Restore(std::move(before));
        std::string ignored;
        Rebuild(ignored);
        return Refused(what + " refused, the file would not load:\n" + problems);
    }
    // During a drag EndDrag records the step, so that many small changes are undone as one.
    if (!_dragStart) _history.Record(std::move(before));
    _modified = true;
    _message = what;
    return true;
}

// pointer is relative to the entry, as ComponentPointer and ObjectPointer give it. Missing parts
// on the way, such as an absent "transform", are created by SetAtPointer.
bool SceneEditor::WriteAt(int64_t id, const std::string& pointer, Json value, std::string& error) {
    Json* entry = _document->Find(id);
    if (!entry) {
        error = "no object with id " + std::to_string(id);
        return false;
    }
    return SetAtPointer(*entry, pointer, std::move(value), error);
}

bool SceneEditor::SetLocalPosition(int64_t id, Vector3 position) {
    SceneObject* o = ObjectOf(id);
    if (!o) return Refused("no object with id " + std::to_string(id));
    Placement p{o->GetTransform().Position(), o->GetTransform().Rotation(), o->GetTransform().LocalScale()};
    Transform* parent = o->GetTransform().Parent();
    // SetPlacement takes a world position and converts it back for the file. With an unturned,
    // unscaled parent at (10, 0, 0), a local (1, 0, 0) is passed on as (11, 0, 0) and ends up as
    // (1, 0, 0) again.
    p.Position = parent ? parent->TransformPoint(position) : position;
    return SetPlacement(id, p);
}

bool SceneEditor::SetLocalEulerAngles(int64_t id, Vector3 degrees) {
    SceneObject* o = ObjectOf(id);
    if (!o) return Refused("no object with id " + std::to_string(id));
    Placement p{o->GetTransform().Position(), o->GetTransform().Rotation(), o->GetTransform().LocalScale()};
    Transform* parent = o->GetTransform().Parent();
    // The parent's rotation stands on the left, so the typed angles are taken in the parent's
    // space.
    p.Rotation = parent ? parent->Rotation() * Quaternion::Euler(degrees) : Quaternion::Euler(degrees);
    if (!SetPlacement(id, p)) return false;
    // Typed angles are kept as typed (the turn read back may say 350 for -10).
    std::string ignored;  // the entry is there: the placement was just written into it
    return WriteAt(id, "/transform/rotation", Vector(degrees), ignored);
}

bool SceneEditor::SetLocalScale(int64_t id, Vector3 scale) {
    SceneObject* o = ObjectOf(id);
    if (!o) return Refused("no object with id " + std::to_string(id));
    return SetPlacement(id, {o->GetTransform().Position(), o->GetTransform().Rotation(), scale});
}

// Position and Rotation are in world space but Scale is local. The live object is moved first and
// its own transform then gives the local values to write, which leaves the parent arithmetic to
// the engine and lets a drag call this at each step.
bool SceneEditor::SetPlacement(int64_t id, const Placement& world) {
    if (!CheckEditable()) return false;
    SceneObject* o = ObjectOf(id);
    if (!o || !_document->Find(id)) return Refused("no object with id " + std::to_string(id));
    Transform& t = o->GetTransform();
    // The old local values are read before the move, since the tests below compare against them.
    const Vector3 oldPosition = t.LocalPosition(), oldScale = t.LocalScale();
    const Quaternion oldRotation = t.LocalRotation();
    Json before = _document->Data();
    std::string ignored;  // the entry is there (checked above)
    t.SetPositionAndRotation(world.Position, world.Rotation);
    t.SetLocalScale(world.Scale);
    // Only what changed is written: a move leaves the file's rotation as the designer typed it.
    if (!Near(t.LocalPosition(), oldPosition)) WriteAt(id, "/transform/position", Vector(t.LocalPosition()), ignored);
    const Quaternion q = t.LocalRotation();
    // q and -q describe the same turn, so the size of the dot product is compared: close to 1
    // means nothing has turned.
    if (std::fabs(Quaternion::Dot(q, oldRotation)) < 1.0f - 1e-7f)
        WriteAt(id, "/transform/rotation", Vector(t.LocalEulerAngles()), ignored);
    if (!Near(t.LocalScale(), oldScale)) WriteAt(id, "/transform/scale", Vector(t.LocalScale()), ignored);
    // A placement that changes nothing makes no undo step and does not mark the file as modified.
    if (_document->Data() == before) return true;
    if (!_dragStart) _history.Record(std::move(before));
    _modified = true;
    _message = "placed " + o->Name;
    return true;
}

void SceneEditor::BeginDrag() {
    // A second call during the same drag is ignored; it would otherwise move the point that undo
    // goes back to.
    if (_document && !_playing && !_dragStart) _dragStart = _document->Data();
}

void SceneEditor::EndDrag() {
    if (!_dragStart) return;
    Json before = std::move(*_dragStart);
    _dragStart.reset();
    // A drag that ends with the document as it began records nothing.
    if (_document && before != _document->Data()) _history.Record(std::move(before));
}

// object belongs to the view that Edit replaces, so its pointer and name are worked out before the
// reload, and the caller must not use the reference after a successful call.
bool SceneEditor::SetActive(SceneObject& object, bool active) {
    if (!CheckEditable()) return false;
    EntryPlace place;
    std::string note;
    const std::string pointer =
        ObjectPointer(_loader, _document->Data(), object, "/active", "object/active", place, note);
    if (pointer.empty()) return Refused(note);
    return Edit(std::string(active ? "shown " : "hidden ") + object.Name,
                [&](std::string& error) { return WriteAt(place.EntryId, pointer, active, error); });
}

bool SceneEditor::Rename(int64_t id, const std::string& name) {
    // Both tests sit inside the change, so their reasons come out through Edit in the form
    // "renamed to X refused: ...".
    return Edit("renamed to " + name, [&](std::string& error) {
        Json* entry = _document->Find(id);
        if (!entry) {
            error = "no object with id " + std::to_string(id);
            return false;
        }
        if (name.empty()) {
            error = "a name cannot be empty";
            return false;
        }
        (*entry)["name"] = name;
        return true;
    });
}

bool SceneEditor::SetField(Component& component, const std::string& field, const Json& value) {
    if (!CheckEditable()) return false;
    const TypeInfo* type = _types.TypeOf(component);
    // An unknown name has to be stopped here, because SetAtPointer would simply create it in the
    // file as a new key.
    if (!type || !type->FindField(field)) return Refused("no field \"" + field + "\" on this component");
    EntryPlace place;
    std::string note;
    // ComponentPointer gives only the way inside the entry; which entry that is has to come from
    // LocateEntry.
    if (!LocateEntry(_loader, _document->Data(), component.Owner(), place, note)) return Refused(note);
    const std::string pointer = ComponentPointer(_loader, _types, _document->Data(), component, field, note);
    if (pointer.empty()) return Refused(note);
    return Edit(type->Name + "." + field + " set",
                [&](std::string& error) { return WriteAt(place.EntryId, pointer, value, error); });
}

bool SceneEditor::SetEnabled(Component& component, bool enabled) {
    if (!CheckEditable()) return false;
    EntryPlace place;
    std::string note;
    if (!LocateEntry(_loader, _document->Data(), component.Owner(), place, note)) return Refused(note);
    // No field lookup is needed here: ComponentPointer knows "enabled" and puts it beside a
    // component's "fields" instead of inside them.
    const std::string pointer = ComponentPointer(_loader, _types, _document->Data(), component, "enabled", note);
    if (pointer.empty()) return Refused(note);
    return Edit(enabled ? "component on" : "component off",
                [&](std::string& error) { return WriteAt(place.EntryId, pointer, enabled, error); });
}

Json SceneEditor::FieldValue(const Component& component, const std::string& field) const {
    const Scene* scene = component.Owner().GetScene();
    // An object that is in no scene gives JSON null. A problem reported by the loader is dropped,
    // so the returned value is the only answer.
    if (!scene) return nullptr;
    std::string problem;
    return _loader.SaveFieldValue(*scene, component, field, problem);
}

std::optional<int64_t> SceneEditor::AddTemplate(const std::string& path, std::optional<int64_t> parent,
                                                Vector3 position) {
    if (!CheckEditable()) return std::nullopt;
    std::string reason;
    const auto normal = SceneLoader::CheckPath(path, reason);
    if (!normal) {
        Refused(reason);
        return std::nullopt;
    }
    // Both sides are paths as CheckPath returned them, so they can be compared as text.
    if (*normal == _document->Path()) {
        Refused("a template cannot hold an instance of itself");
        return std::nullopt;
    }
    const int64_t id = _document->FreshId();
    // The position is stored as a local one, so under a parent it counts from that parent and not
    // from the world's origin.
    Json entry = {{"id", id}, {"template", *normal}, {"transform", {{"position", Vector(position)}}}};
    if (!Edit("added " + StemOf(*normal), [&](std::string& error) { return _document->Add(entry, parent, error); }))
        return std::nullopt;
    // Has to follow Edit, whose reload puts the new id into _byId.
    SelectEntry(id);
    return id;
}

std::optional<int64_t> SceneEditor::AddPrimitive(const std::string& primitive, std::optional<int64_t> parent,
                                                 Vector3 position) {
    if (!CheckEditable()) return std::nullopt;
    const auto& names = Primitives();
    if (std::find(names.begin(), names.end(), primitive) == names.end()) {
        Refused("no primitive \"" + primitive + "\"");
        return std::nullopt;
    }
    const int64_t id = _document->FreshId();
    Json entry = {{"id", id}, {"name", primitive}, {"transform", {{"position", Vector(position)}}}};
    if (primitive != "Empty") {
        Json components = Json::array();
        components.push_back({{"type", "MeshFilter"}, {"fields", {{"Primitive", primitive}}}});
        components.push_back({{"type", "MeshRenderer"}});
        // Cylinder and Plane get no collider here and are only drawn.
        if (primitive == "Cube") components.push_back({{"type", "BoxCollider"}});
        if (primitive == "Sphere") components.push_back({{"type", "SphereCollider"}});
        if (primitive == "Capsule") components.push_back({{"type", "CapsuleCollider"}});
        entry["components"] = std::move(components);
    }
    if (!Edit("added " + primitive, [&](std::string& error) { return _document->Add(entry, parent, error); }))
        return std::nullopt;
    SelectEntry(id);
    return id;
}

std::optional<int64_t> SceneEditor::Duplicate(int64_t id) {
    std::optional<int64_t> copy;
    if (!Edit("duplicated", [&](std::string& error) {
            // copy may hold an id even when the edit is refused later because the result does not
            // load, so the caller gets nullopt by the outcome of Edit and not by copy.
            copy = _document->Duplicate(id, _types, error);
            return copy.has_value();
        }))
        return std::nullopt;
    SelectEntry(*copy);
    return copy;
}

bool SceneEditor::Delete(int64_t id) {
    std::vector<int64_t> gone;
    // The ids are collected while the entry is still there, as the selection may sit on something
    // nested in it. Edit has not yet checked that a document is open, so this line does.
    if (const Json* entry = _document ? _document->Find(id) : nullptr) gone = SceneDocument::IdsIn(*entry);
    const bool deleted = Edit("deleted", [&](std::string& error) { return _document->Remove(id, _types, error); });
    if (deleted && _selection && std::find(gone.begin(), gone.end(), _selection->Entry) != gone.end())
        _selection.reset();
    return deleted;
}

bool SceneEditor::Parent(int64_t id, std::optional<int64_t> parent) {
    if (!CheckEditable()) return false;
    SceneObject* o = ObjectOf(id);
    SceneObject* p = parent ? ObjectOf(*parent) : nullptr;
    if (!o || (parent && !p)) return Refused("no such object");
    // Where it stands in the world stays: its local values under the new parent.
    const Transform& t = o->GetTransform();
    const Transform* to = p ? &p->GetTransform() : nullptr;
    const Vector3 position = to ? to->InverseTransformPoint(t.Position()) : t.Position();
    // Undoes world = parent * local by putting the inverse of the new parent's rotation on the
    // left.
    const Quaternion rotation = to ? Quaternion::Inverse(to->Rotation()) * t.Rotation() : t.Rotation();
    Vector3 scale = t.LossyScale();
    if (to) {
        const Vector3 s = to->LossyScale();
        // An object of world scale 2 moved under a parent of scale 4 gets 0.5. Where the parent's
        // scale is 0 there is nothing to divide by, so the world value is used.
        scale = {s.x != 0 ? scale.x / s.x : scale.x, s.y != 0 ? scale.y / s.y : scale.y,
                 s.z != 0 ? scale.z / s.z : scale.z};
    }
    return Edit("moved " + o->Name, [&](std::string& error) {
        if (!_document->Reparent(id, parent, error)) return false;
        std::string ignored;  // the entry was just moved, so it is there
        // t still has the local values from under the old parent, so only what differs from them
        // is written. It may be read here because Edit reloads the view only after this function
        // has returned.
        if (!Near(position, t.LocalPosition())) WriteAt(id, "/transform/position", Vector(position), ignored);
        if (std::fabs(Quaternion::Dot(rotation, t.LocalRotation())) < 1.0f - 1e-7f)
            WriteAt(id, "/transform/rotation", Vector(rotation.EulerAngles()), ignored);
        if (!Near(scale, t.LocalScale())) WriteAt(id, "/transform/scale", Vector(scale), ignored);
        return true;
    });
}

bool SceneEditor::Undo() {
    if (!CheckEditable()) return false;
    Json current = _document->Data();
    // current goes in as the present document and comes back as the earlier one.
    if (!_history.Undo(current)) return Refused("nothing to undo");
    _document->Restore(std::move(current));
    std::string problems;
    Rebuild(problems);
    // Set even when the undo leads back to the saved state, since nothing here compares the
    // document with the file.
    _modified = true;
    _message = "undone";
    return true;
}

bool SceneEditor::Redo() {
    if (!CheckEditable()) return false;
    Json current = _document->Data();
    // The same exchange in the other direction. Restore alone changes only the document; the
    // Rebuild below brings the view into line with it.
    if (!_history.Redo(current)) return Refused("nothing to redo");
    _document->Restore(std::move(current));
    std::string problems;
    Rebuild(problems);
    _modified = true;
    _message = "redone";
    return true;
}

// ---- play ----

bool SceneEditor::Play() {
    if (!_document) return Refused("nothing is open");
    if (_playing) return true;
    if (_document->GetKind() == SceneDocument::Kind::Template) {
        // A template (a level) has no player, camera or managers of its own.
        return Refused(
            "a template plays inside a scene: save it, open the scene that uses it (the game scene's "
            "level manager lists the levels in LevelPrefabs) and play that");
    }
    // An open drag gets its undo step now, so that no drag is left open while playing.
    EndDrag();
    // A play starts afresh: stores of its own, empty.
    _saves = std::make_unique<SaveStore>(fs::path{});
    _preferences = std::make_unique<PreferenceStore>(fs::path{});
    // Assigning the new stores has freed the old ones, so the world is given the new pointers
    // before anything is loaded or unloaded.
    _world.SetSaves(_saves.get());
    _world.SetPreferences(_preferences.get());
    // Set before Rebuild, which then leaves the log uncaptured and the scene's cameras and sounds
    // on, and switches the editor's camera off.
    _playing = true;
    std::string problems;
    if (!Rebuild(problems)) {
        // The flag goes back first, so that this second load gives the edit view again and not
        // another try at playing.
        _playing = false;
        std::string ignored;
        Rebuild(ignored);
        return Refused("cannot play:\n" + problems);
    }
    _message = "playing (the file is not changed by play)";
    return true;
}

bool SceneEditor::Stop() {
    if (!_playing) return false;
    // Cleared before Rebuild so that it loads an edit view. Edits are refused during play, so the
    // document still describes the state from before Play and loading it discards what play did.
    _playing = false;
    _saves = std::make_unique<SaveStore>(fs::path{});
    _preferences = std::make_unique<PreferenceStore>(fs::path{});
    _world.SetSaves(_saves.get());
    _world.SetPreferences(_preferences.get());
    std::string problems;
    Rebuild(problems);
    _message = "stopped: back to the edit state";
    return true;
}

}  // namespace Arcade
