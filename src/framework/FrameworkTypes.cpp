// The framework registers one area at a time; each area defines its function in its own folder.
#include "framework/FrameworkTypes.h"

#include "platform/scene/TypeRegistry.h"

void RegisterEconomyTypes(Engine::TypeRegistry& registry);
void RegisterBindingTypes(Engine::TypeRegistry& registry);
void RegisterUiWidgetTypes(Engine::TypeRegistry& registry);
void RegisterEffectsTypes(Engine::TypeRegistry& registry);
void RegisterPropsTypes(Engine::TypeRegistry& registry);
void RegisterRunnerTypes(Engine::TypeRegistry& registry);
void RegisterAppShellTypes(Engine::TypeRegistry& registry);
void RegisterPaletteTypes(Engine::TypeRegistry& registry);

void RegisterFrameworkTypes(Engine::TypeRegistry& registry) {
    RegisterEconomyTypes(registry);
    RegisterBindingTypes(registry);
    RegisterUiWidgetTypes(registry);
    RegisterEffectsTypes(registry);
    RegisterPropsTypes(registry);
    RegisterRunnerTypes(registry);
    RegisterAppShellTypes(registry);
    RegisterPaletteTypes(registry);
}
