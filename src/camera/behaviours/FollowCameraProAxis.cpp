/*
 * Moves the camera towards the target on the masked axes and turns it to the fixed angles in
 * lookOffset, both scaled by deltaTime.
 */
#include "camera/behaviours/FollowCameraProAxis.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace {
bool Has(FollowCameraProAxis::AxisMask mask, FollowCameraProAxis::AxisMask bit) {
    return (static_cast<int32_t>(mask) & static_cast<int32_t>(bit)) != 0;
}
}  // namespace

void FollowCameraProAxis::UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                                       float deltaTime) {
    if (!target || !pivot) return;
    PivotStep(*pivot, followSpeed, deltaTime);

    const Engine::Vector3 own = camera.Position();
    const Engine::Vector3 followed = target->Position();
    // An axis that is not followed gets the camera's own value as its goal, so there is no
    // distance to cover on it: with X and Z set, own (0, 5, 0) and followed (4, 1, 8) give (4, 5,
    // 8).
    const Engine::Vector3 goal{Has(_axis, AxisMask::X) ? followed.x : own.x,
                               Has(_axis, AxisMask::Y) ? followed.y : own.y,
                               Has(_axis, AxisMask::Z) ? followed.z : own.z};
    camera.SetPosition(Engine::Vector3::Lerp(own, goal, followSpeed * deltaTime));

    camera.SetRotation(
        Engine::Quaternion::Slerp(camera.Rotation(), Engine::Quaternion::Euler(lookOffset), lookSpeed * deltaTime));
    UpdateFOV(camera);
}
