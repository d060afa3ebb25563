#pragma once
// Registers the binding area's components and assets (reference values, observers, game events,
// value texts) for scene and asset files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterBindingTypes(Engine::TypeRegistry& registry);
