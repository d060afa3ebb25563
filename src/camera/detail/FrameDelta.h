#pragma once
// The frame delta (scaled game seconds of the current frame) as the camera code reads it: from the
// world of the given transform, else the current world. It stays the frame's delta while a physics
// step runs, so turning and field-of-view easing do not change speed with the rig's update type.
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace CameraDetail {

inline float FrameDelta(const Engine::Transform& transform) {
    const Engine::World* world = transform.HasOwner() ? transform.Owner().GetWorld() : nullptr;
    if (!world) world = Engine::World::Current();
    return world ? world->GetTime().FrameDeltaTime() : 0.0f;
}

}  // namespace CameraDetail
