#pragma once
// Registers the physics components, enums and LayerMask with the type registry (scene files).
namespace Engine {

class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
