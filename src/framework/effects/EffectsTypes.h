#pragma once
// Registers the effects area's components (floating text, screen and material effects, scale and
// random animators, particle despawner, look-at-camera) for scene files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterEffectsTypes(Engine::TypeRegistry& registry);
