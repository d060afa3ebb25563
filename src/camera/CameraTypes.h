#pragma once
// Registers the camera module's components, behaviour assets, structs and enums for scene and
// asset files. Called by the programs that link the library (the game, the content tool, tests).
namespace Engine {
class TypeRegistry;
}

void RegisterCameraTypes(Engine::TypeRegistry& registry);
