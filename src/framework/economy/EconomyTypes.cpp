// Serialised fields and argument-free methods of the framework's economy area.
#include "platform/scene/TypeRegistry.h"

void RegisterEconomyTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
