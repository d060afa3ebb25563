#pragma once
// Registers the animation module's components and the humanoid bone names with the type registry
// (scene files).
namespace Engine {

class TypeRegistry;
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace Engine
