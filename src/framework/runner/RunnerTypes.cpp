// Serialised fields and argument-free methods of the framework's runner area.
#include "platform/scene/TypeRegistry.h"

void RegisterRunnerTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
