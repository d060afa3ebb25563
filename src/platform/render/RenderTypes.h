#pragma once
// Registers the render module's components and assets (cameras, lights, models, sprites...) with
// the type registry (scene files).
namespace Engine {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace Engine
