// Serialised fields and argument-free methods of the framework's binding area.
#include "platform/scene/TypeRegistry.h"

void RegisterBindingTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
