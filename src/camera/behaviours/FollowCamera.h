#pragma once
// Follows the target and keeps it in view with a level look (the vertical part of the direction is dropped).
#include <string>

#include "camera/BaseCameraState.h"

class FollowCamera : public BaseCameraState {
public:
    static constexpr const char* MenuPath = "Utilities/Camera/Follow";
    static constexpr const char* DefaultAssetName = "Follow";

    std::string developerNote = "Follow Target and Look At given offset by offset";  // designers' note, no effect
    float followSpeed = 4.0f;  // per second (0.1..5): share of the remaining distance closed per second
    float lookSpeed = 10.0f;   // per second (0.1..30): turning rate

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override;
};
