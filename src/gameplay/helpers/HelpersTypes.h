#pragma once
// Registers the helpers area (hired helpers, their spots and upgrade pads) for scene files.
// Called from RegisterGameplayTypes (gameplay/GameplayTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterHelpersTypes(Engine::TypeRegistry& registry);
