// Serialised fields and argument-free methods of the framework's palette area.
#include "platform/scene/TypeRegistry.h"

void RegisterPaletteTypes(Engine::TypeRegistry& registry) {
    (void)registry;
}
