#pragma once
// Registers the runner kit (hold and swerve input, forward, swerve and loop movement, collectibles,
// obstacles, finish line, runner level) for scene files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterRunnerTypes(Engine::TypeRegistry& registry);
