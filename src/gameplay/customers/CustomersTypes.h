#pragma once
// Registers the customers area (sales counters, customers, coin piles) for scene files.
// Called from RegisterGameplayTypes (gameplay/GameplayTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterCustomersTypes(Engine::TypeRegistry& registry);
