// Serialised fields and argument-free methods of the framework's app area.
#include "platform/scene/TypeRegistry.h"

void RegisterAppShellTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
