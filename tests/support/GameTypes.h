#pragma once
// Every registered type the test programs link: the engine layer's and the game libraries'.
#include "camera/CameraTypes.h"
#include "framework/FrameworkTypes.h"
#include "gameplay/GameplayTypes.h"
#include "platform/scene/BuiltinTypes.h"

inline void RegisterGameTypes(Engine::TypeRegistry& registry) {
    Engine::RegisterBuiltinTypes(registry);
    RegisterCameraTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterGameplayTypes(registry);
}
