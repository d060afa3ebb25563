// Serialised fields and argument-free methods of the framework's physics area.
#include "platform/scene/TypeRegistry.h"

void RegisterPropsTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
