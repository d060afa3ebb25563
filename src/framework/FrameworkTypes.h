#pragma once
// Registers the framework library's components, assets, structs and enums for scene and asset
// files. Called by the programs that link the library (the game, the content tool, tests).
namespace Engine {
class TypeRegistry;
}

void RegisterFrameworkTypes(Engine::TypeRegistry& registry);
