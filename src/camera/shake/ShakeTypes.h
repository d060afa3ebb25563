#pragma once
// Registers the camera shake's source asset, listener and caller for scene and asset files.
// Called from RegisterCameraTypes (camera/CameraTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterCameraShakeTypes(Engine::TypeRegistry& registry);
