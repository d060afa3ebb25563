// Serialised fields and argument-free methods of the framework's effects area.
#include "platform/scene/TypeRegistry.h"

void RegisterEffectsTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
