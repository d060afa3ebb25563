#pragma once
// Registration of the engine layer's own types (everything under src/platform).
//
// Each engine module that has serialisable types defines one function
//     void RegisterXxxTypes(Engine::TypeRegistry& registry);   // e.g. RegisterPhysicsTypes
// in its own folder, and adds two lines to BuiltinTypes.cpp when it lands: the declaration and the
// call inside RegisterBuiltinTypes. The call is explicit on purpose: static libraries drop object
// files nothing references, so self-registering statics would silently vanish.
//
// The game libraries (gameplay, camera, framework) register their own types; the programs that
// link them (the game, the content tool, tests) call those functions after this one.
#include "platform/scene/TypeRegistry.h"

namespace Engine {

// Core types (Transform, Template) and every engine module's RegisterXxxTypes. Call once per registry.
void RegisterBuiltinTypes(TypeRegistry& registry);

}  // namespace Engine
