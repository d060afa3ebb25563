#pragma once
// Registers the purchase spots, contact-sound bases, trees and attack, and the arcade levels
// and tiles for scene and template files. Called from RegisterGameplayTypes.
namespace Engine {
class TypeRegistry;
}

void RegisterLevelTypes(Engine::TypeRegistry& registry);
