#pragma once
// Registers the economy area's components and assets (balance, upgrades, rewards, money texts, coin
// effects) for scene and asset files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterEconomyTypes(Engine::TypeRegistry& registry);
