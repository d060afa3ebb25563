#pragma once
// Follows the target while spinning around its vertical axis and pitching towards rotateOffset.x.
#include <string>

#include "camera/BaseCameraState.h"
#include "platform/math/Vector3.h"

class FollowRotatorCamera : public BaseCameraState {
public:
    static constexpr const char* MenuPath = "Utilities/Camera/Follow Rotator";
    static constexpr const char* DefaultAssetName = "Follow Rotator";

    std::string developerNote = "Follow Target and Look At given offset by offset";  // designers' note, no effect
    float followSpeed = 4.0f;      // per second (0.1..5): share of the remaining distance closed per second
    float rotateSpeed = 1.0f;      // degrees per second (0..50) around the vertical axis
    float angleLerpSpeed = 10.0f;  // per second (0..50): pitch easing rate towards rotateOffset.x
    // Euler degrees: x is the pitch eased towards; y is added again at every step; z is the roll.
    Engine::Vector3 rotateOffset{};

    // Written at each step, not serialised.
    Engine::Vector3 offsetLerping{};
    float xValue = 0.0f;

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override;
};
