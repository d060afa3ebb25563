#pragma once
// Registers the player area (input, motor, animation, upgrades, carried stack) for scene files.
// Called from RegisterGameplayTypes (gameplay/GameplayTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterPlayerTypes(Engine::TypeRegistry& registry);
