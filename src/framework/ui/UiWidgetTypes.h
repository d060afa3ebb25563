#pragma once
// Registers the framework's UI widgets (progress bars, use-count rows, colourisers, click feedback,
// layouts, world-point followers) for scene files.
// Called from RegisterFrameworkTypes (framework/FrameworkTypes.h).
namespace Engine {
class TypeRegistry;
}

void RegisterUiWidgetTypes(Engine::TypeRegistry& registry);
