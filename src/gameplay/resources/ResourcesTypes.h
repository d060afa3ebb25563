#pragma once
// Registers the resources area (kinds, stored values, arcade manager, feedback, gift, helper) for
// scene and asset files.
// Called from RegisterGameplayTypes (gameplay/GameplayTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterResourcesTypes(Engine::TypeRegistry& registry);
