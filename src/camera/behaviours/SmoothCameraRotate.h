#pragma once
// Classic orbit-behind follower: stays `distance` behind the target's heading at `height` above it
// and looks at it. Runs on the frame delta throughout and leaves the pivot and field of view alone.
#include "camera/BaseCameraState.h"

class SmoothCameraRotate : public BaseCameraState {
public:
    static constexpr const char* MenuPath = "Utilities/Camera/Smooth Camera Rotation";
    static constexpr const char* DefaultAssetName = "Smooth Camera Rotate";

    float distance = 10.0f;        // metres behind the target (horizontally)
    float height = 5.0f;           // metres above the target
    float heightDamping = 2.0f;    // per second: height easing rate
    float rotationDamping = 3.0f;  // per second: heading easing rate (the shorter way round)

    void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                      float deltaTime) override;
};
