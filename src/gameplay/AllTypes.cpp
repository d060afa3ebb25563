/*
 * Passes one registry through the four layers' registration functions, from the engine's built-in
 * types up to gameplay.
 */
#include "gameplay/AllTypes.h"

#include "camera/CameraTypes.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/scene/BuiltinTypes.h"

void RegisterAllTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterBuiltinTypes(registry);
    RegisterCameraTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterGameplayTypes(registry);
}
