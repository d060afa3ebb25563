// Serialised fields and argument-free methods of the framework's ui area.
#include "platform/scene/TypeRegistry.h"

void RegisterUiWidgetTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
