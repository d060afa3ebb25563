#include "platform/scene/BuiltinTypes.h"

#include "platform/assets/Template.h"
#include "platform/core/Transform.h"

namespace Engine {

// Engine modules add their registration function here when they land (declaration + call below).
void RegisterPhysicsTypes(TypeRegistry& registry);
void RegisterRenderTypes(TypeRegistry& registry);
void RegisterUiTypes(TypeRegistry& registry);
void RegisterAnimationTypes(TypeRegistry& registry);
void RegisterAudioTypes(TypeRegistry& registry);
void RegisterTweenTypes(TypeRegistry& registry);

namespace {

void RegisterCoreTypes(TypeRegistry& r) {
    // Scene files give the placement in an object's "transform" block; registering the fields lets
    // tools and the overlay read it like any other component.
    r.Component<Transform>("Transform")
        .Field("LocalPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Field("LocalRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Field("LocalScale", &Transform::LocalScale, &Transform::SetLocalScale);
    // Template files load into Template assets (they have an object tree, not fields).
    r.Asset<Template>("Template");
}

}  // namespace

void RegisterBuiltinTypes(TypeRegistry& registry) {
    RegisterCoreTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
    RegisterTweenTypes(registry);
}

}  // namespace Engine
