// The framework registers one area at a time; each area declares its function in its own
// folder's <Area>Types.h.
#include "framework/FrameworkTypes.h"

#include "framework/app/AppShellTypes.h"
#include "framework/binding/BindingTypes.h"
#include "framework/economy/EconomyTypes.h"
#include "framework/effects/EffectsTypes.h"
#include "framework/palette/PaletteTypes.h"
#include "framework/physics/PropsTypes.h"
#include "framework/runner/RunnerTypes.h"
#include "framework/ui/UiWidgetTypes.h"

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
