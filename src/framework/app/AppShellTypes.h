#pragma once
// Registers the app area's components (scene flow, start-up, frame limiter, connectivity check,
// settings, focus pause, the framework's level flow) for scene files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterAppShellTypes(Engine::TypeRegistry& registry);
