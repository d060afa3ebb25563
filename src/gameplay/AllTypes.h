#pragma once
// Registers every type of every layer (engine, camera, framework, gameplay) for scene and asset
// files, in layer order. The one list the game, the content tool and the tests call; a new area
// joins its layer's list (RegisterBuiltinTypes, RegisterCameraTypes, RegisterFrameworkTypes or
// RegisterGameplayTypes), not this one.
namespace Engine {
class TypeRegistry;
}

void RegisterAllTypes(Engine::TypeRegistry& registry);
