#pragma once
// Registers the physics props (ragdoll, fracture, nine-slice cube, modular road) for scene files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterPropsTypes(Engine::TypeRegistry& registry);
