#pragma once
// Registers the ease and loop kinds components choose from with the type registry (scene files).
namespace Engine {

class TypeRegistry;
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace Engine
