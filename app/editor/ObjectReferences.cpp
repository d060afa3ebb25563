/*
 * Walks the JSON of an entry alongside the registered types and hands the object ids it meets to a
 * visitor. VisitEntry goes through components, overrides and children, VisitFields pairs keys with
 * field descriptions, and VisitValue descends into lists and structs until it reaches a reference.
 * A Clear answer travels back up as true, because only the holder of a value can null or erase it.
 */
#include "ObjectReferences.h"

#include <string>

#include "platform/scene/TypeRegistry.h"

namespace Arcade {

using namespace Engine;

namespace {

using Visitor = std::function<ReferenceAction(Json&)>;

// The number holding the id of a reference value, or null (none, or not a reference's shape).
Json* IdOf(Json& value) {
    if (value.is_number_integer()) return &value;
    if (value.is_object()) {
        auto it = value.find("object");
        if (it != value.end() && it->is_number_integer()) return &*it;
    }
    return nullptr;
}

bool IsReference(ValueKind kind) {
    return kind == ValueKind::ObjectRef || kind == ValueKind::TransformRef || kind == ValueKind::ComponentRef;
}

void VisitFields(Json& fields, const TypeInfo& type, const TypeRegistry& types, const Visitor& visit);

// One value of the described type; true when the visitor asked for it to go.
bool VisitValue(Json& value, const ValueDesc& desc, const TypeRegistry& types, const Visitor& visit) {
    if (IsReference(desc.Kind)) {
        Json* id = IdOf(value);
        // An empty or oddly shaped reference has no id, so the visitor is not called for it and
        // the value stays.
        return id && visit(*id) == ReferenceAction::Clear;
    }
    if (desc.Kind == ValueKind::Responses || (desc.Kind == ValueKind::List && desc.Element)) {
        if (!value.is_array()) return false;
        // Goes from the back, so erasing item i moves only items that were already visited.
        for (size_t i = value.size(); i-- > 0;) {
            bool gone = false;
            if (desc.Kind == ValueKind::Responses) {
                Json* id = IdOf(value[i]);
                gone = id && visit(*id) == ReferenceAction::Clear;
            } else {
                gone = VisitValue(value[i], *desc.Element, types, visit);
            }
            if (gone) value.erase(i);
        }
        return false;
    }
    if (desc.Kind == ValueKind::Struct && value.is_object()) {
        if (const TypeInfo* type = types.Find(desc.Target)) VisitFields(value, *type, types, visit);
    }
    return false;
}

void VisitFields(Json& fields, const TypeInfo& type, const TypeRegistry& types, const Visitor& visit) {
    if (!fields.is_object()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        // Keys the type does not describe are passed over; overrides keep "enabled" beside the
        // fields, for one.
        if (!field || !field->Type) continue;
        // The key stays with a null value, since erasing it here would invalidate the iterator.
        if (VisitValue(it.value(), *field->Type, types, visit)) it.value() = nullptr;
    }
}

void VisitEntry(Json& entry, const TypeRegistry& types, const Visitor& visit) {
    if (!entry.is_object()) return;
    if (auto list = entry.find("components"); list != entry.end() && list->is_array()) {
        for (Json& component : *list) {
            if (!component.is_object() || !component.contains("fields")) continue;
            const TypeInfo* type = types.Find(component.value("type", std::string()));
            if (type) VisitFields(component["fields"], *type, types, visit);
        }
    }
    if (auto overrides = entry.find("overrides"); overrides != entry.end() && overrides->is_object()) {
        for (auto& [path, byType] : overrides->items()) {
            if (!byType.is_object()) continue;
            for (auto& [key, fields] : byType.items()) {
                // The number after '#' only tells components of one type apart: "BoxCollider#1" is
                // looked up as "BoxCollider". Without a '#', find gives npos and substr keeps the
                // whole key.
                const std::string typeName = key.substr(0, key.find('#'));
                if (const TypeInfo* type = types.Find(typeName)) VisitFields(fields, *type, types, visit);
            }
        }
    }
    if (auto children = entry.find("children"); children != entry.end() && children->is_array()) {
        for (Json& child : *children) VisitEntry(child, types, visit);
    }
}

}  // namespace

void VisitObjectReferences(Json& entry, const TypeRegistry& types, const Visitor& visit) {
    VisitEntry(entry, types, visit);
}

}  // namespace Arcade
