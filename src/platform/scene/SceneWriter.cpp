// Writing scenes, templates and assets back to JSON (SceneLoader's save half). Output is stable:
// objects in hierarchy order, fields in registration order, only fields that differ from a fresh
// instance (or, inside template instances, from the template).
#include <cmath>
#include <cstdio>
#include <unordered_set>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/persist/JsonFile.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneLoader.h"

namespace Engine {

class SaveWriter final : public WriteContext {
public:
    SaveWriter(const TypeRegistry& types, SceneLoader& loader) : WriteContext(types), Loader(loader) {}

    SceneLoader& Loader;
    std::unordered_map<const SceneObject*, Json> Refs;  // every object inside what is written
    // Set while comparing a template's values with an instance's: template objects stand for their copies.
    const std::unordered_map<const SceneObject*, const SceneObject*>* Alias = nullptr;
    std::unordered_map<const SceneObject*, const SceneObject*> InstanceAlias;  // of the instance being diffed
    // Objects given an id only for this writing (no file knows them); set when one is referenced.
    std::unordered_set<const SceneObject*> Unsaved;
    bool RefersToUnsaved = false;

    Json ObjectRef(const SceneObject* object) override {
        if (Alias) {
            if (auto it = Alias->find(object); it != Alias->end()) object = it->second;
        }
        if (Unsaved.count(object)) RefersToUnsaved = true;
        auto it = Refs.find(object);
        return it == Refs.end() ? Json(nullptr) : it->second;
    }
    Json AssetRef(const Asset* asset) override {
        if (!asset) return nullptr;
        std::string path = Loader.PathOf(*asset);
        if (!path.empty()) return path;
        if (Loader.GetWorld().Assets().Find(asset->Name) == asset) return asset->Name;
        return nullptr;
    }
};

namespace {

bool NearlyEqual(float a, float b) { return std::fabs(a - b) <= 2e-6f; }

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// The placement keys of an object entry: those that differ from `base`, which is what the loader
// starts from (the template root's placement for an instance root, the identity otherwise).
Json TransformJson(const Transform& t, const Transform* base) {
    const Vector3 basePosition = base ? base->LocalPosition() : Vector3{};
    const Quaternion baseRotation = base ? base->LocalRotation() : Quaternion{};
    const Vector3 baseScale = base ? base->LocalScale() : Vector3{1, 1, 1};
    Json out = Json::object();
    Vector3 p = t.LocalPosition();
    if (!Same(p, basePosition)) out["position"] = detail::FloatArray(&p.x, 3);
    Quaternion q = t.LocalRotation();
    if (!Same(q, baseRotation)) {
        // Euler degrees, with the fewest decimals that give the same rotation back (so [0, 90, 0] stays
        // that and a second save writes the same text); the quaternion when no Euler form is close enough.
        const Vector3 e = q.EulerAngles();
        bool written = false;
        for (int decimals = 0; decimals <= 6 && !written; ++decimals) {
            const float scale = Engine::PortableMath::Pow(10.0f, static_cast<float>(decimals));
            float ed[3] = {std::round(e.x * scale) / scale, std::round(e.y * scale) / scale,
                           std::round(e.z * scale) / scale};
            for (float& a : ed) {
                // -180..180 reads better than 0..360 (-30 rather than 330).
                if (a > 180.0f) a -= 360.0f;
                if (a == 0.0f) a = 0.0f;  // no "-0"
            }
            const Quaternion back = Quaternion::Euler(ed[0], ed[1], ed[2]);
            const float sign = back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0 ? -1.0f : 1.0f;
            if (NearlyEqual(back.x * sign, q.x) && NearlyEqual(back.y * sign, q.y) && NearlyEqual(back.z * sign, q.z) &&
                NearlyEqual(back.w * sign, q.w)) {
                out["rotation"] = detail::FloatArray(ed, 3);
                written = true;
            }
        }
        if (!written) out["rotation"] = detail::FloatArray(&q.x, 4);
    }
    Vector3 s = t.LocalScale();
    if (!Same(s, baseScale)) out["scale"] = detail::FloatArray(&s.x, 3);
    return out;
}

// Name aside, the object's own settings that differ from `base` (the template object the loader
// copies them from), as the keys of an object entry; for plain objects the defaults of a new one.
void WriteObjectSettings(const SceneObject& object, const SceneObject* base, Json& out) {
    const std::string baseTag = base ? base->Tag : std::string("Untagged");
    const int baseLayer = base ? base->Layer() : 0;
    const bool baseActive = base ? base->ActiveSelf() : true;
    if (object.Tag != baseTag) out["tag"] = object.Tag;
    if (object.Layer() != baseLayer) out["layer"] = object.Layer();
    if (object.ActiveSelf() != baseActive) out["active"] = object.ActiveSelf();
}

// What is written of an object: its components and children not marked for destruction (an
// operation's destroys run at the end of its frame; a file written before then must not keep them).
std::vector<const Component*> LiveComponents(const SceneObject& object) {
    std::vector<const Component*> out;
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyRequested()) out.push_back(c.get());
    }
    return out;
}
std::vector<const SceneObject*> LiveChildren(const SceneObject& object) {
    std::vector<const SceneObject*> out;
    for (const auto& ch : object.Children()) {
        if (!ch->IsDestroyRequested()) out.push_back(ch.get());
    }
    return out;
}

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// How an instance path names child `index` of a template object: its name, or "Name[k]" for the
// k-th later child of the same name (see SceneLoader::FindInstanceObject).
std::string SegmentOf(const SceneObject& templateParent, size_t index) {
    const auto& children = templateParent.Children();
    const std::string& name = children[index]->Name;
    size_t earlier = 0;
    for (size_t i = 0; i < index; ++i) earlier += children[i]->Name == name ? 1u : 0u;
    return earlier == 0 ? name : name + "[" + std::to_string(earlier) + "]";
}

// Why a path segment would not lead back to its object on load ("" when it does).
std::string UnaddressableBecause(const SceneObject& templateParent, size_t index, bool topLevel) {
    const std::string& name = templateParent.Children()[index]->Name;
    if (name.find('/') != std::string::npos) return "its name holds a '/'";
    if (name.empty() && topLevel) return "it has no name";
    const std::string segment = SegmentOf(templateParent, index);
    if (segment == name) return "";
    for (const auto& child : templateParent.Children()) {
        if (child->Name == segment) return "a sibling is called \"" + segment + "\"";
    }
    return "";
}

}  // namespace

Json SceneLoader::FieldsOf(const Object& instance, WriteContext& ctx, bool onlyChanged) {
    Json out = Json::object();
    const TypeInfo* type = _types.TypeOf(instance);
    if (!type) return out;
    const Json& defaults = type->Defaults(_types);
    for (const auto& f : type->Fields) {
        Json v = f.Write(TypeInfo::InstancePtr(instance), ctx);
        if (onlyChanged && !f.AlwaysWrite && defaults.contains(f.Name) && defaults[f.Name] == v) continue;
        out[f.Name] = std::move(v);
    }
    return out;
}

Json SceneLoader::SaveComponents(const SceneObject& object, size_t first, SaveWriter& writer) {
    Json list = Json::array();
    const std::vector<const Component*> comps = LiveComponents(object);
    for (size_t i = std::max<size_t>(first, 1); i < comps.size(); ++i) {
        const Component& c = *comps[i];
        const TypeInfo* type = _types.TypeOf(c);
        if (!type || type->Kind != TypeKind::Component) {
            Report({"", object.Name,
                    "a component of unregistered type " + detail::DemangledName(typeid(c)) + " was not written"});
            continue;
        }
        Json entry = Json::object();
        entry["type"] = type->Name;
        if (!c.Enabled()) entry["enabled"] = false;
        Json fields = FieldsOf(c, writer, true);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        list.push_back(std::move(entry));
    }
    return list;
}

// Diffs an instance against its template, object by object (children matched by position and name).
void SceneLoader::SaveInstanceDiff(const SceneObject& instance, const SceneObject& original, const std::string& path,
                                   Json& overrides, Json& extras, SaveWriter& writer) {
    const std::vector<const Component*> ic = LiveComponents(instance);
    const auto& oc = original.Components();
    Json perObject = Json::object();
    // Inside the instance, the object's own settings (the root's are keys of its entry).
    if (!path.empty()) {
        Json settings = Json::object();
        WriteObjectSettings(instance, &original, settings);
        if (!settings.empty()) perObject[std::string(InstanceObjectKey)] = std::move(settings);
    }
    if (ic.size() < oc.size()) {
        Report({"", instance.Name,
                "a component of the template was removed from this instance; the removal was not "
                "written (the component comes back on load)"});
    }
    std::unordered_map<std::string, int> seenOfType;
    for (size_t i = 0; i < ic.size(); ++i) {
        const TypeInfo* type = _types.TypeOf(*ic[i]);
        if (!type) continue;
        const int index = seenOfType[type->Name]++;
        const std::string key = index == 0 ? type->Name : type->Name + "#" + std::to_string(index);
        if (i >= oc.size()) break;  // extras, below
        if (_types.TypeOf(*oc[i]) != type) {
            Report({"", instance.Name, "components differ from the template; changed ones were not written"});
            break;
        }
        if (i == 0 && path.empty()) continue;  // the root's placement is the entry's "transform"
        Json mine = Json::object();
        for (const auto& f : type->Fields) mine[f.Name] = f.Write(TypeInfo::InstancePtr(*ic[i]), writer);
        // The template's references, read as references to the instance's copies.
        Json theirs = Json::object();
        writer.Alias = &writer.InstanceAlias;
        for (const auto& f : type->Fields) theirs[f.Name] = f.Write(TypeInfo::InstancePtr(*oc[i]), writer);
        writer.Alias = nullptr;
        Json diff = Json::object();
        if (ic[i]->Enabled() != oc[i]->Enabled()) diff[std::string(InstanceEnabledKey)] = ic[i]->Enabled();
        for (auto it = mine.begin(); it != mine.end(); ++it) {
            if (!theirs.contains(it.key()) || theirs[it.key()] != it.value()) diff[it.key()] = it.value();
        }
        if (!diff.empty()) perObject[key] = std::move(diff);
    }
    if (!perObject.empty()) overrides[path] = std::move(perObject);
    if (ic.size() > oc.size()) {
        if (path.empty()) {
            extras["components"] = SaveComponents(instance, oc.size(), writer);
        } else {
            Report({"", instance.Name, "components added inside a template instance were not written"});
        }
    }
    const std::vector<const SceneObject*> ich = LiveChildren(instance);
    const auto& och = original.Children();
    for (size_t i = 0; i < och.size(); ++i) {
        if (i >= ich.size() || ich[i]->Name != och[i]->Name) {
            Report({"", och[i]->Name,
                    "an object of the template was removed or renamed in this instance; that was "
                    "not written (the template's object comes back on load)"});
        }
    }
    for (size_t i = 0; i < ich.size(); ++i) {
        if (i < och.size() && ich[i]->Name == och[i]->Name) {
            const std::string why = UnaddressableBecause(original, i, path.empty());
            if (!why.empty()) {
                Report({"", ich[i]->Name,
                        "an object inside a template instance cannot be named by a path (" + why +
                            "); its changes were not written"});
                continue;
            }
            SaveInstanceDiff(*ich[i], *och[i], ChildPath(path, SegmentOf(original, i)), overrides, extras, writer);
        } else if (path.empty()) {
            if (!extras.contains("children")) extras["children"] = Json::array();
            extras["children"].push_back(SaveObject(*ich[i], writer));
        } else {
            Report({"", ich[i]->Name, "an object added inside a template instance was not written"});
        }
    }
}

Json SceneLoader::SaveObject(const SceneObject& object, SaveWriter& writer) {
    Json entry = Json::object();
    if (auto id = IdOf(object)) entry["id"] = *id;
    entry["name"] = object.Name;
    const std::string templPath = TemplateOf(object);
    Template* templ = templPath.empty() ? nullptr : dynamic_cast<Template*>(Loaded(templPath));
    if (templ) entry["template"] = templPath;
    // An instance root starts as a copy of the template's root: only what differs from it is written.
    const SceneObject* base = templ ? &templ->Root() : nullptr;
    WriteObjectSettings(object, base, entry);
    Json t = TransformJson(object.GetTransform(), base ? &base->GetTransform() : nullptr);
    if (!t.empty()) entry["transform"] = std::move(t);
    if (templ) {
        Json overrides = Json::object();
        Json extras = Json::object();
        auto savedAlias = std::move(writer.InstanceAlias);  // nested instances diff with their own
        writer.InstanceAlias.clear();
        std::vector<std::pair<const SceneObject*, const SceneObject*>> pairs{{&templ->Root(), &object}};
        while (!pairs.empty()) {
            auto [orig, copy] = pairs.back();
            pairs.pop_back();
            writer.InstanceAlias[orig] = copy;
            const std::vector<const SceneObject*> copies = LiveChildren(*copy);
            for (size_t i = 0; i < copies.size() && i < orig->Children().size(); ++i) {
                if (copies[i]->Name == orig->Children()[i]->Name)
                    pairs.emplace_back(orig->Children()[i].get(), copies[i]);
            }
        }
        SaveInstanceDiff(object, templ->Root(), "", overrides, extras, writer);
        writer.InstanceAlias = std::move(savedAlias);
        if (!overrides.empty()) entry["overrides"] = std::move(overrides);
        for (auto it = extras.begin(); it != extras.end(); ++it) entry[it.key()] = it.value();
        return entry;
    }
    Json comps = SaveComponents(object, 1, writer);
    if (!comps.empty()) entry["components"] = std::move(comps);
    const std::vector<const SceneObject*> live = LiveChildren(object);
    if (!live.empty()) {
        Json children = Json::array();
        for (const SceneObject* ch : live) children.push_back(SaveObject(*ch, writer));
        entry["children"] = std::move(children);
    }
    return entry;
}

namespace {

// Gives every written object its reference: an id for objects of their own, {"object", "path"} for
// objects that come from a template instance. Records template-to-copy pairs for diffing.
void AssignRefs(SceneLoader& loader, const SceneObject& o, SaveWriter& w, int64_t& next,
                std::unordered_map<uint64_t, int64_t>& newIds, const TypeRegistry&) {
    auto id = loader.IdOf(o);
    int64_t value = id ? *id : 0;
    if (!id) {
        value = next++;
        newIds[o.InstanceId()] = value;
    }
    w.Refs[&o] = value;
    const std::string templPath = loader.TemplateOf(o);
    Template* templ = templPath.empty() ? nullptr : dynamic_cast<Template*>(loader.Loaded(templPath));
    if (templ) {
        // Inside the instance: matched objects are referenced by path from this root.
        struct Item {
            const SceneObject* Instance;
            const SceneObject* Original;
            std::string Path;
        };
        std::vector<Item> stack{{&o, &templ->Root(), ""}};
        while (!stack.empty()) {
            Item it = stack.back();
            stack.pop_back();
            if (!it.Path.empty()) w.Refs[it.Instance] = Json{{"object", value}, {"path", it.Path}};
            const std::vector<const SceneObject*> ich = LiveChildren(*it.Instance);
            const auto& och = it.Original->Children();
            for (size_t i = 0; i < ich.size(); ++i) {
                if (i < och.size() && ich[i]->Name == och[i]->Name) {
                    stack.push_back({ich[i], och[i].get(), ChildPath(it.Path, SegmentOf(*it.Original, i))});
                } else if (it.Path.empty()) {
                    AssignRefs(loader, *ich[i], w, next, newIds, w.Types);
                }
            }
        }
        return;
    }
    for (const SceneObject* ch : LiveChildren(o)) AssignRefs(loader, *ch, w, next, newIds, w.Types);
}

}  // namespace

Json SceneLoader::SaveScene(const Scene& scene) {
    ClearProblems();
    SaveWriter writer(_types, *this);
    int64_t next = 1;
    for (const auto& [key, meta] : _meta) {
        if (meta.HasId) next = std::max(next, meta.Id + 1);
    }
    std::unordered_map<uint64_t, int64_t> newIds;
    for (const auto& r : scene.Roots()) {
        if (!r->IsDestroyRequested()) AssignRefs(*this, *r, writer, next, newIds, _types);
    }
    for (const auto& [instanceId, id] : newIds) {
        ObjectMeta& m = _meta[instanceId];
        m.Id = id;
        m.HasId = true;
    }
    Json doc = Json::object();
    doc["objects"] = Json::array();
    for (const auto& r : scene.Roots()) {
        if (!r->IsDestroyRequested()) doc["objects"].push_back(SaveObject(*r, writer));
    }
    return doc;
}

Json SceneLoader::SaveFieldValue(const Scene& scene, const Object& instance, const std::string& field,
                                 std::string& problem) {
    const TypeInfo* type = _types.TypeOf(instance);
    const FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) {
        problem = "no registered field \"" + field + "\"";
        return nullptr;
    }
    SaveWriter writer(_types, *this);
    int64_t next = 1;
    for (const auto& [key, meta] : _meta) {
        if (meta.HasId) next = std::max(next, meta.Id + 1);
    }
    std::unordered_map<uint64_t, int64_t> newIds;  // not kept: nothing is saved here
    for (const auto& r : scene.Roots()) AssignRefs(*this, *r, writer, next, newIds, _types);
    std::unordered_set<int64_t> fresh;
    for (const auto& [instanceId, id] : newIds) fresh.insert(id);
    for (const auto& [object, ref] : writer.Refs) {
        // Objects of template instances are referenced through their root: unsaved when it is.
        const Json& root = ref.is_object() ? ref["object"] : ref;
        if (root.is_number_integer() && fresh.count(root.get<int64_t>())) writer.Unsaved.insert(object);
    }
    Json value = f->Write(TypeInfo::InstancePtr(instance), writer);
    if (writer.RefersToUnsaved) {
        problem = field + " refers to an object made at run time, which the scene file does not hold";
        return nullptr;
    }
    return value;
}

Json SceneLoader::SaveTemplate(const Template& templ) {
    ClearProblems();
    SaveWriter writer(_types, *this);
    int64_t next = 1;
    std::vector<const SceneObject*> stack{&templ.Root()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (auto id = IdOf(*o)) next = std::max(next, *id + 1);
        for (const auto& ch : o->Children()) stack.push_back(ch.get());
    }
    std::unordered_map<uint64_t, int64_t> newIds;
    AssignRefs(*this, templ.Root(), writer, next, newIds, _types);
    // Only objects something points at need an id in a template; keep the ones from the file.
    for (const auto& [instanceId, id] : newIds) {
        ObjectMeta& m = _meta[instanceId];
        m.Id = id;
        m.HasId = true;
    }
    Json doc = Json::object();
    doc["root"] = SaveObject(templ.Root(), writer);
    return doc;
}

Json SceneLoader::SaveAsset(const Asset& asset) {
    ClearProblems();
    SaveWriter writer(_types, *this);
    Json doc = Json::object();
    const TypeInfo* type = _types.TypeOf(asset);
    doc["type"] = type ? type->Name : std::string("?");
    const std::string path = PathOf(asset);
    const std::string stem = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (stem.substr(0, stem.find('.')) != asset.Name) doc["name"] = asset.Name;
    Json fields = FieldsOf(asset, writer, true);
    if (!fields.empty()) doc["fields"] = std::move(fields);
    return doc;
}

bool SceneLoader::WriteFile(const std::string& path, const Json& document) {
    std::string reason;
    auto norm = CheckPath(path, reason);
    const std::optional<std::filesystem::path> target = norm ? _content.ResolveForWriting(*norm, reason) : std::nullopt;
    if (!target) {
        Report({path, "", reason});
        return false;
    }
    // Atomic (a fresh temp file, synced, renamed over the target): a crash leaves the old file.
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    const JsonFile::WriteResult written = JsonFile::WriteAtomically(*target, text);
    if (!written.Ok) Report({*norm, "", written.Error});
    return written.Ok;
}

}  // namespace Engine
