#pragma once
// Registers the levels area (level manager, bounds, exit, building, tiles) for scene files.
// Called from RegisterGameplayTypes (gameplay/GameplayTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterLevelTypes(Engine::TypeRegistry& registry);
