#pragma once
// Spins the rig around its vertical axis in place and pitches it towards rotateOffset.x; the
// target is ignored.
#include <string>

#include "camera/BaseCameraState.h"
#include "platform/math/Vector3.h"

class RotatorCamera : public BaseCameraState {
public:
    static constexpr const char* MenuPath = "Utilities/Camera/Rotator";
    static constexpr const char* DefaultAssetName = "Rotator";

    std::string developerNote = "Follow Target and Look At given offset by offset";  // designers' note, no effect
    float rotateSpeed = 1.0f;      // degrees per second (0..50) around the vertical axis
    float angleLerpSpeed = 10.0f;  // per second (0..50): pitch easing rate towards rotateOffset.x
    // Euler degrees: x is the pitch eased towards; y is added again at every step (an extra spin
    // of y degrees per step); z is the roll.
    Engine::Vector3 rotateOffset{};

    // Written at each step, not serialised.
    Engine::Vector3 offsetLerping{};
    float xValue = 0.0f;

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override;
};
