#pragma once
// Follows the target and copies its facing exactly.
#include <string>

#include "camera/BaseCameraState.h"

class FollowCameraRotation : public BaseCameraState {
public:
    static constexpr const char* MenuPath = "Utilities/Camera/Follow Camera Rotation";
    static constexpr const char* DefaultAssetName = "Follow Rotation";

    std::string developerNote = "Follow Target and Look At given offset by offset";  // designers' note, no effect
    float followSpeed = 4.0f;  // per second (0.1..20): share of the remaining distance closed per second
    float lookSpeed = 10.0f;   // per second (0.1..30): turning rate

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override;
};
