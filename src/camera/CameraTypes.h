#pragma once
// Registers the camera module's components, behaviour assets, structs and enums for scene and
// asset files (called from RegisterAllTypes).
namespace Engine {
class TypeRegistry;
}

void RegisterCameraTypes(Engine::TypeRegistry& registry);
