/*
 * Translates between loaded objects and the JSON they were written from. LocateEntry climbs from
 * an object to the nearest one whose id came from the file and records the names it passed as an
 * instance path. ComponentPointer and ObjectPointer call it first and turn its EntryPlace into a
 * JSON pointer relative to the entry, so a caller needs both the entry id and the pointer.
 * SetAtPointer follows such a pointer and writes the value; its unescaping has to stay the exact
 * opposite of PointerKey.
 */
#include "EntryLocation.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeRegistry.h"

namespace Arcade {

using namespace Engine;

namespace {

// J is Json or const Json, so one search serves both FindEntry overloads. It goes depth first in
// file order and the first match wins. An entry without a whole-number id cannot match, but its
// children are still searched.
template <typename J>
J* FindInList(J& list, int64_t id) {
    if (!list.is_array()) return nullptr;
    for (J& entry : list) {
        if (!entry.is_object()) continue;
        if (auto it = entry.find("id");
            it != entry.end() && it->is_number_integer() && it->template get<int64_t>() == id)
            return &entry;
        if (auto it = entry.find("children"); it != entry.end()) {
            if (J* found = FindInList(*it, id)) return found;
        }
    }
    return nullptr;
}

template <typename J>
J* FindInDocument(J& document, int64_t id) {
    if (!document.is_object()) return nullptr;
    if (auto it = document.find("objects"); it != document.end()) return FindInList(*it, id);
    if (auto it = document.find("root"); it != document.end() && it->is_object()) {
        if (auto own = it->find("id");
            own != it->end() && own->is_number_integer() && own->template get<int64_t>() == id)
            return &*it;
        if (auto children = it->find("children"); children != it->end()) return FindInList(*children, id);
    }
    return nullptr;
}

// How `object` is named among its siblings in an instance path: its name, or "Name[k]" for the
// k-th later sibling of that name.
std::string SegmentOf(const SceneObject& object) {
    const SceneObject* parent = object.GetTransform().Parent() ? &object.GetTransform().Parent()->Owner() : nullptr;
    if (!parent) return object.Name;
    size_t earlier = 0;
    // Counts same-named siblings that stand before the object: among Lamp, Door, Lamp the second
    // Lamp has one earlier and becomes "Lamp[1]", while the first stays "Lamp".
    for (const auto& sibling : parent->Children()) {
        if (sibling.get() == &object) break;
        earlier += sibling->Name == object.Name ? 1u : 0u;
    }
    return earlier == 0 ? object.Name : object.Name + "[" + std::to_string(earlier) + "]";
}

const SceneObject* AtPath(const SceneObject& root, const std::string& path) {
    if (path.empty()) return &root;
    const Transform* t = SceneLoader::FindInstanceObject(root.GetTransform(), path);
    return t ? &t->Owner() : nullptr;
}

}  // namespace

Json* FindEntry(Json& document, int64_t id) { return FindInDocument(document, id); }
const Json* FindEntry(const Json& document, int64_t id) { return FindInDocument(document, id); }

std::string PointerKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

bool SetAtPointer(Json& target, const std::string& pointer, Json value, std::string& error) {
    if (pointer.empty()) {
        target = std::move(value);
        return true;
    }
    if (pointer[0] != '/') {
        error = "\"" + pointer + "\" is not a JSON pointer";
        return false;
    }
    Json* at = &target;
    size_t from = 1;
    while (true) {
        const size_t end = pointer.find('/', from);
        std::string token = pointer.substr(from, end == std::string::npos ? std::string::npos : end - from);
        // Each escape is decoded once and i then steps past the result, so "~01" becomes "~1" and
        // not "/".
        for (size_t i = 0; (i = token.find('~', i)) != std::string::npos; ++i)
            token.replace(i, 2, i + 1 < token.size() && token[i + 1] == '1' ? "/" : "~");
        if (at->is_array()) {
            size_t index = 0;
            const auto [rest, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
            // The whole token must be a number inside the array. "2x", an empty token and an index
            // equal to the size are refused, so a pointer never makes an array longer.
            if (ec != std::errc() || rest != token.data() + token.size() || index >= at->size()) {
                error = "no item " + token + " in " + pointer;
                return false;
            }
            at = &(*at)[index];
        } else if (at->is_object() || at->is_null()) {
            // operator[] adds a missing key as null and turns a null into an object, so after the
            // first missing key the rest of the way is simply built. A failure can only come from
            // a value that was there before, which means target is unchanged when false is
            // returned.
            at = &(*at)[token];
        } else {
            error = pointer + " runs into a value that holds nothing";
            return false;
        }
        if (end == std::string::npos) break;
        from = end + 1;
    }
    *at = std::move(value);
    return true;
}

bool LocateEntry(const SceneLoader& loader, const Json& document, const SceneObject& object, EntryPlace& place,
                 std::string& note) {
    const std::string runTime = "\"" + object.Name + "\" was made at run time, not by the scene file";
    // The nearest object (itself or above) with an id from the file: its entry, or the root of
    // the template instance the object belongs to.
    const SceneObject* at = &object;
    std::vector<const SceneObject*> below;
    while (at && !loader.IdOf(*at)) {
        below.push_back(at);
        at = at->GetTransform().Parent() ? &at->GetTransform().Parent()->Owner() : nullptr;
    }
    if (!at) {
        note = runTime;
        return false;
    }
    place.EntryId = *loader.IdOf(*at);
    place.TemplatePath = loader.TemplateOf(*at);
    place.InstancePath.clear();
    // below runs from the object upwards, so it is read backwards: a Handle in a Door gives below
    // = {Handle, Door} and the path "Door/Handle".
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        place.InstancePath += (place.InstancePath.empty() ? "" : "/") + SegmentOf(**it);
    if (!below.empty() && place.TemplatePath.empty()) {
        note = runTime;
        return false;
    }
    if (!place.TemplatePath.empty()) {
        // Only what the template made: a copy of the template object at the same path.
        const auto* templ = dynamic_cast<const Template*>(loader.Loaded(place.TemplatePath));
        // The path must exist in the template, and following it from the instance's root must lead
        // back to this very object. With two Lamps in the template, a third one added in play
        // would be "Lamp[2]", which the template lacks.
        if (!templ || !AtPath(templ->Root(), place.InstancePath) || AtPath(*at, place.InstancePath) != &object) {
            note = runTime;
            return false;
        }
    }
    if (!FindEntry(document, place.EntryId)) {
        note = runTime;
        return false;
    }
    return true;
}

std::string ComponentPointer(const SceneLoader& loader, const TypeRegistry& types, const Json& document,
                             const Component& component, const std::string& key, std::string& note) {
    const SceneObject& object = component.Owner();
    const TypeInfo* type = types.TypeOf(component);
    if (!type) {
        note = "the component's type is not registered";
        return "";
    }
    // The component is the n-th of its type on its object.
    size_t n = 0;
    for (const Component* c : object.GetComponents<Component>()) {
        if (c == &component) break;
        const TypeInfo* t = types.TypeOf(*c);
        n += t && t->Name == type->Name ? 1u : 0u;
    }
    EntryPlace place;
    if (!LocateEntry(loader, document, object, place, note)) return "";
    const std::string field = key == "enabled" ? key : "fields/" + PointerKey(key);
    size_t fromTemplate = 0;
    if (!place.TemplatePath.empty()) {
        const auto* templ = dynamic_cast<const Template*>(loader.Loaded(place.TemplatePath));
        // LocateEntry has just found this template and this path, so neither pointer is tested
        // again.
        const SceneObject* original = AtPath(templ->Root(), place.InstancePath);
        for (const Component* c : original->GetComponents<Component>()) {
            const TypeInfo* t = types.TypeOf(*c);
            fromTemplate += t && t->Name == type->Name ? 1u : 0u;
        }
        // The template's components come first, so a low n is an override. The first of a type
        // goes under its plain name and later ones add their number: the second BoxCollider is
        // "BoxCollider#1". The key stands directly under that name, without "fields".
        if (n < fromTemplate) {
            const std::string typeKey = n == 0 ? type->Name : type->Name + "#" + std::to_string(n);
            return "/overrides/" + PointerKey(place.InstancePath) + "/" + PointerKey(typeKey) + "/" + PointerKey(key);
        }
        // The entry's component list belongs to the instance's root, so an extra component deeper
        // inside has nowhere to be written.
        if (!place.InstancePath.empty()) {
            note = "the " + type->Name + " on \"" + object.Name + "\" was added at run time";
            return "";
        }
    }
    // A component the entry lists itself (extra ones on an instance root come after the template's).
    const Json* entry = FindEntry(document, place.EntryId);
    const Json* list = entry && entry->contains("components") ? &(*entry)["components"] : nullptr;
    size_t seen = 0;
    for (size_t i = 0; list && list->is_array() && i < list->size(); ++i) {
        const Json& c = (*list)[i];
        if (!c.is_object() || c.value("type", std::string()) != type->Name) continue;
        // With one Light from the template and n = 2, n - fromTemplate is 1, so the second Light
        // in the list matches. The pointer uses i, which counts components of other types too.
        if (seen++ == n - fromTemplate) return "/components/" + std::to_string(i) + "/" + field;
    }
    note = "the " + type->Name + " on \"" + object.Name + "\" was added at run time";
    return "";
}

std::string ObjectPointer(const SceneLoader& loader, const Json& document, const SceneObject& object,
                          const std::string& entryKey, const std::string& overrideKey, EntryPlace& place,
                          std::string& note) {
    if (!LocateEntry(loader, document, object, place, note)) return "";
    // An instance's root is an entry in its own right, so it takes entryKey like a plain object.
    if (place.TemplatePath.empty() || place.InstancePath.empty()) return entryKey;
    // overrideKey is already a piece of pointer and is not escaped. The path is, because its
    // slashes must stay within one token.
    if (!overrideKey.empty()) return "/overrides/" + PointerKey(place.InstancePath) + "/" + overrideKey;
    note = "\"" + object.Name + "\" is placed by its template (" + place.TemplatePath + "); edit the template file";
    return "";
}

}  // namespace Arcade
