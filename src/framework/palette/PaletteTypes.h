#pragma once
// Registers the colour palette assets and their users for scene and asset files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterPaletteTypes(Engine::TypeRegistry& registry);
