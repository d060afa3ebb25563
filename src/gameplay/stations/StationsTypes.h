#pragma once
// Registers the stations area (zones, piles, givers, converters, contact sounds, purchase spots,
// trees, attack) for scene files.
// Called from RegisterGameplayTypes (gameplay/GameplayTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterStationsTypes(Engine::TypeRegistry& registry);
