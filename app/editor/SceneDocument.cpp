/*
 * Keeps a scene or template file as JSON and makes the structural edits on it: adding, removing,
 * copying and moving entries. An entry sits in the top-level "objects" list, in the "children" of
 * another entry or, in a template, at "root"; FindList finds the list around an id, and Detach,
 * Duplicate and ParentOf build on it. A top-level entry can also name its parent by id, which
 * ParentOf, TopLevel, Remove and Reparent take into account. The edits test for their refusals
 * before they change _data.
 */
#include "SceneDocument.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "EntryLocation.h"
#include "ObjectReferences.h"

namespace Arcade {

using namespace Engine;

namespace {

std::optional<int64_t> EntryId(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find("id");
    if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

// An entry without an id adds nothing itself, but its children are still collected.
void CollectIds(const Json& entry, std::vector<int64_t>& out) {
    if (auto id = EntryId(entry)) out.push_back(*id);
    if (!entry.is_object()) return;
    if (auto it = entry.find("children"); it != entry.end() && it->is_array()) {
        for (const Json& child : *it) CollectIds(child, out);
    }
}

// The list holding the entry with `id` (searched below `list`) and its index; `owner` gets the
// entry whose "children" it is (null for the top level).
Json* FindList(Json& list, int64_t id, size_t& index, Json*& owner) {
    if (!list.is_array()) return nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        Json& entry = list[i];
        if (EntryId(entry) == id) {
            index = i;
            return &list;
        }
        if (!entry.is_object()) continue;
        if (auto it = entry.find("children"); it != entry.end()) {
            // owner is put back when this branch holds no match, so that on success it names the
            // direct parent and not some entry searched earlier.
            Json* saved = owner;
            owner = &entry;
            if (Json* found = FindList(*it, id, index, owner)) return found;
            owner = saved;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<SceneDocument> SceneDocument::FromJson(Json document, std::string path, std::string& error) {
    // A document with an "objects" list counts as a scene even if it also has a "root"; FindEntry
    // looks in the same order.
    if (document.is_object() && document.contains("objects") && document["objects"].is_array())
        return SceneDocument(Kind::Scene, std::move(document), std::move(path));
    if (document.is_object() && document.contains("root") && document["root"].is_object())
        return SceneDocument(Kind::Template, std::move(document), std::move(path));
    error = path + " is neither a scene ({\"objects\": [...]}) nor a template ({\"root\": {...}})";
    return std::nullopt;
}

SceneDocument SceneDocument::NewScene(std::string path) {
    return SceneDocument(Kind::Scene, Json{{"objects", Json::array()}}, std::move(path));
}

SceneDocument SceneDocument::NewTemplate(std::string path, const std::string& rootName) {
    return SceneDocument(Kind::Template, Json{{"root", Json{{"id", 1}, {"name", rootName}}}}, std::move(path));
}

Json SceneDocument::AsScene() const {
    if (_kind == Kind::Scene) return _data;
    return Json{{"objects", Json::array({_data["root"]})}};
}

Json* SceneDocument::Find(int64_t id) { return FindEntry(_data, id); }
const Json* SceneDocument::Find(int64_t id) const { return FindEntry(_data, id); }

// A template's root is in no list, so its id gives null here. Remove, Duplicate and Reparent deal
// with the root before they come to this.
Json* SceneDocument::ListOf(int64_t id, size_t& index) {
    Json* owner = nullptr;
    if (_kind == Kind::Scene) return FindList(_data["objects"], id, index, owner);
    Json& root = _data["root"];
    if (!root.contains("children")) return nullptr;
    return FindList(root["children"], id, index, owner);
}

std::optional<int64_t> SceneDocument::ParentOf(int64_t id) const {
    const Json* entry = Find(id);
    if (!entry) return std::nullopt;
    // A top-level entry may name its parent instead of nesting in it.
    if (auto it = entry->find("parent"); it != entry->end() && it->is_number_integer()) return it->get<int64_t>();
    size_t index = 0;
    Json* owner = nullptr;
    Json& data = const_cast<Json&>(_data);  // searched, never changed
    if (_kind == Kind::Scene) {
        FindList(data["objects"], id, index, owner);
    } else if (EntryId(data["root"]) != id && data["root"].contains("children")) {
        // Set before the search, because a match directly under the root leaves owner as it is; a
        // deeper match replaces it.
        owner = &data["root"];
        FindList(data["root"]["children"], id, index, owner);
    }
    return owner ? EntryId(*owner) : std::nullopt;
}

std::vector<int64_t> SceneDocument::TopLevel() const {
    std::vector<int64_t> out;
    if (_kind == Kind::Template) {
        if (auto id = EntryId(_data["root"])) out.push_back(*id);
        return out;
    }
    for (const Json& entry : _data["objects"]) {
        // An entry that names a parent belongs under that parent, although the file keeps it in
        // the same list.
        if (auto id = EntryId(entry); id && !entry.contains("parent")) out.push_back(*id);
    }
    return out;
}

std::vector<int64_t> SceneDocument::IdsIn(const Json& entry) {
    std::vector<int64_t> out;
    CollectIds(entry, out);
    return out;
}

int64_t SceneDocument::FreshId() const {
    std::vector<int64_t> ids;
    if (_kind == Kind::Scene) {
        for (const Json& entry : _data["objects"]) CollectIds(entry, ids);
    } else {
        CollectIds(_data["root"], ids);
    }
    // Starting at 0 makes the first id of an empty scene 1. With ids 4, 9 and 6 the result is 10:
    // gaps are not filled.
    int64_t largest = 0;
    for (int64_t id : ids) largest = std::max(largest, id);
    return largest + 1;
}

bool SceneDocument::Add(Json entry, std::optional<int64_t> parent, std::string& error) {
    const auto id = EntryId(entry);
    if (!id) {
        error = "the new object has no id";
        return false;
    }
    // Nested ids are checked too, as the entry may bring children. This is also why Reparent has
    // to detach an entry before it adds it back.
    for (int64_t used : IdsIn(entry)) {
        if (Find(used)) {
            error = "the id " + std::to_string(used) + " is used already";
            return false;
        }
    }
    if (!parent && _kind == Kind::Template) parent = EntryId(_data["root"]);
    if (!parent) {
        _data["objects"].push_back(std::move(entry));
        return true;
    }
    // operator[] makes a missing "children" as null and push_back turns that null into an array,
    // so a first child needs no special case.
    Json* owner = Find(*parent);
    if (!owner) {
        error = "there is no object with id " + std::to_string(*parent);
        return false;
    }
    (*owner)["children"].push_back(std::move(entry));
    return true;
}

std::optional<Json> SceneDocument::Detach(int64_t id) {
    size_t index = 0;
    Json* list = ListOf(id, index);
    if (!list) return std::nullopt;
    // The move leaves an emptied value in the list until erase takes it out. Pointers to this
    // entry or to later ones in the list are no good afterwards.
    Json entry = std::move((*list)[index]);
    list->erase(index);
    return entry;
}

bool SceneDocument::Remove(int64_t id, const TypeRegistry& types, std::string& error) {
    if (_kind == Kind::Template && EntryId(_data["root"]) == id) {
        error = "the root of a template cannot be deleted";
        return false;
    }
    std::optional<Json> entry = Detach(id);
    if (!entry) {
        error = "there is no object with id " + std::to_string(id);
        return false;
    }
    std::unordered_set<int64_t> gone;
    for (int64_t removed : IdsIn(*entry)) gone.insert(removed);
    // Top-level entries that name a removed object as their parent go with it.
    if (_kind == Kind::Scene) {
        bool more = true;
        // Repeats until a pass removes nothing, because a chain may stand in either order. Say 3
        // was removed and the list is 5 (parent 3), 9 (parent 5): going backwards, 9 is passed
        // over, then 5 goes and its id joins gone, and the second pass takes 9.
        while (more) {
            more = false;
            Json& list = _data["objects"];
            for (size_t i = list.size(); i-- > 0;) {
                auto it = list[i].is_object() ? list[i].find("parent") : list[i].end();
                if (list[i].is_object() && it != list[i].end() && it->is_number_integer() &&
                    gone.contains(it->get<int64_t>())) {
                    for (int64_t removed : IdsIn(list[i])) gone.insert(removed);
                    list.erase(i);
                    more = true;
                }
            }
        }
    }
    // Built and used once gone is complete; clearing earlier would miss references to entries
    // dropped in a later pass.
    auto clear = [&](Json& ref) {
        return gone.contains(ref.get<int64_t>()) ? ReferenceAction::Clear : ReferenceAction::Keep;
    };
    if (_kind == Kind::Scene) {
        for (Json& top : _data["objects"]) VisitObjectReferences(top, types, clear);
    } else {
        VisitObjectReferences(_data["root"], types, clear);
    }
    return true;
}

std::optional<int64_t> SceneDocument::Duplicate(int64_t id, const TypeRegistry& types, std::string& error) {
    if (_kind == Kind::Template && EntryId(_data["root"]) == id) {
        error = "the root of a template cannot be copied beside itself";
        return std::nullopt;
    }
    size_t index = 0;
    Json* list = ListOf(id, index);
    if (!list) {
        error = "there is no object with id " + std::to_string(id);
        return std::nullopt;
    }
    Json copy = (*list)[index];
    std::unordered_map<int64_t, int64_t> fresh;
    int64_t next = FreshId();
    // Numbers the entries in the order IdsIn lists them: with a largest id of 9 in the document,
    // copied ids 4 and 6 become 10 and 11.
    for (int64_t old : IdsIn(copy)) fresh[old] = next++;
    // New ids for the copied entries, then the references among them.
    std::function<void(Json&)> renumber = [&](Json& entry) {
        if (auto old = EntryId(entry)) entry["id"] = fresh[*old];
        if (entry.is_object() && entry.contains("children")) {
            for (Json& child : entry["children"]) renumber(child);
        }
    };
    renumber(copy);
    VisitObjectReferences(copy, types, [&](Json& ref) {
        // A reference to something outside the copied part is not in fresh, so it goes on pointing
        // at the same object.
        if (auto it = fresh.find(ref.get<int64_t>()); it != fresh.end()) ref = it->second;
        return ReferenceAction::Keep;
    });
    const int64_t copyId = fresh[id];
    // list and index still hold, because only the local copy has changed since ListOf gave them.
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(copy));
    return copyId;
}

bool SceneDocument::Reparent(int64_t id, std::optional<int64_t> parent, std::string& error) {
    const Json* entry = Find(id);
    if (!entry) {
        error = "there is no object with id " + std::to_string(id);
        return false;
    }
    if (_kind == Kind::Template && EntryId(_data["root"]) == id) {
        error = "the root of a template stays the root";
        return false;
    }
    if (!parent && _kind == Kind::Template) {
        error = "a template has one top-level object: put it under the root";
        return false;
    }
    if (parent) {
        // IdsIn starts with the entry's own id, so one search refuses both the entry itself and
        // what is nested in it.
        const std::vector<int64_t> below = IdsIn(*entry);
        if (std::find(below.begin(), below.end(), *parent) != below.end()) {
            error = "an object cannot go under itself or under one of its children";
            return false;
        }
        // Tested while the entry is still in place: if Add failed on this after Detach, the entry
        // would be lost.
        if (!Find(*parent)) {
            error = "there is no object with id " + std::to_string(*parent);
            return false;
        }
    }
    std::optional<Json> moved = Detach(id);
    if (!moved) return false;
    // A left-over "parent" would win over the new place, since ParentOf reads it before it looks
    // at the nesting.
    moved->erase("parent");
    return Add(std::move(*moved), parent, error);
}

}  // namespace Arcade
