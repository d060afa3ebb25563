#include "platform/scene/BuiltinTypes.h"

#include "platform/animation/AnimationTypes.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/TypeBuilder.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"

namespace Engine {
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
