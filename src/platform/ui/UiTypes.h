#pragma once
// Registers the UI module's components and assets (canvas, rect transforms, images, text, buttons,
// joystick) with the type registry (scene files).
namespace Engine {

class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace Engine
