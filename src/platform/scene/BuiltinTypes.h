#pragma once
// Registration of the engine layer's own types (everything under src/platform).
//
// Each engine module that has serialisable types declares one function in its own folder's
// `<Module>Types.h` (e.g. platform/physics/PhysicsTypes.h: RegisterPhysicsTypes) and calls it from
// RegisterBuiltinTypes. The call is explicit on purpose: static libraries drop object
// files nothing references, so self-registering statics would silently vanish.
//
// The game libraries (camera, framework, gameplay) register their own types the same way; the
// programs that link them call RegisterAllTypes (gameplay/AllTypes.h), which calls this first.
#include "platform/scene/TypeRegistry.h"

namespace Engine {

// Core types (Transform, Template) and every engine module's RegisterXxxTypes. Call once per registry.
void RegisterBuiltinTypes(TypeRegistry& registry);

}  // namespace Engine
