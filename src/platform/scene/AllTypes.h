#pragma once
// Every registered type of the game: the engine layer's plus the game libraries'. Executables
// (arcade, arcade-tool, tests, benchmarks) call RegisterAllTypes; they link every library, so the
// calls below resolve there. It is inline so the platform library itself never references them.
//
// A game library adds its function when it lands: declare it below (global namespace, as the
// library defines it) and call it inside RegisterAllTypes, e.g.
//     void RegisterGameplayTypes(Engine::TypeRegistry& registry);
//     ... RegisterGameplayTypes(registry);
#include "platform/scene/BuiltinTypes.h"

void RegisterGameplayTypes(Engine::TypeRegistry& registry);
void RegisterCameraTypes(Engine::TypeRegistry& registry);
// void RegisterFrameworkTypes(Engine::TypeRegistry& registry);

namespace Engine {

inline void RegisterAllTypes(TypeRegistry& registry) {
    RegisterBuiltinTypes(registry);
    ::RegisterGameplayTypes(registry);
    ::RegisterCameraTypes(registry);
    // ::RegisterFrameworkTypes(registry);
}

}  // namespace Engine
