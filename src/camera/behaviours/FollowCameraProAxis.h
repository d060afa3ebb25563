#pragma once
// Follows the target along chosen world axes only and holds the fixed orientation of the look offset.
#include <cstdint>
#include <string>

#include "camera/BaseCameraState.h"

class FollowCameraProAxis : public BaseCameraState {
public:
    static constexpr const char* MenuPath = "Utilities/Camera/Follow Camera Pro Axis";
    static constexpr const char* DefaultAssetName = "Follow Camera Pro Axis";

    // Flags: which world axes of the target's position are followed; the others keep the rig's own.
    enum class AxisMask : int32_t { X = 1, Y = 2, Z = 4 };

    std::string developerNote = "Follow Target and Look At given offset by offset";  // designers' note, no effect
    float followSpeed = 4.0f;  // per second (0.1..5): share of the remaining distance closed per second
    float lookSpeed = 10.0f;   // per second (0.1..30): turning rate

    AxisMask GetAxis() const { return _axis; }
    void SetAxis(AxisMask axis) { _axis = axis; }

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override;

private:
    AxisMask _axis{};  // no bits set: the rig root stays where it is
};

constexpr FollowCameraProAxis::AxisMask operator|(FollowCameraProAxis::AxisMask a, FollowCameraProAxis::AxisMask b) {
    return static_cast<FollowCameraProAxis::AxisMask>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
