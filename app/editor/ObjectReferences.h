#pragma once
// The references to objects written in scene-file entries: component fields that point at objects,
// transforms or components, and event bindings, in an entry's own components and in a template
// instance's overrides. The type registry tells them from other numbers (a price of 24 is not the
// object with id 24).
#include <cstdint>
#include <functional>

#include "platform/scene/FieldCodec.h"

namespace Engine {
class TypeRegistry;
}

namespace Arcade {

enum class ReferenceAction {
    Keep,   // as it is now (the visitor may have changed the id)
    Clear,  // a field reference becomes null; a list item or an event binding is taken out
};

// Visits every object reference in `entry` and below it. `id` is the JSON number holding the
// referenced id (the reference itself, or the "object" of {"object": id, "path": ..}); the visitor
// may change it.
void VisitObjectReferences(Engine::Json& entry, const Engine::TypeRegistry& types,
                           const std::function<ReferenceAction(Engine::Json& id)>& visit);

}  // namespace Arcade
