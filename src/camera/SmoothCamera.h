#pragma once
// The camera rig. It has no camera logic of its own: each tick it hands its target, its own
// transform (the rig root) and its pivot to the current behaviour asset. The current behaviour
// follows the player's game state through the state table, or is assigned directly (the arcade
// manager switches between its gameplay and area views that way).
//
// Expected hierarchy: rig root (this component) > pivot (the `pivot` field) > engine camera.
#include <cstdint>
#include <string>
#include <vector>

#include "camera/BaseCameraState.h"
#include "camera/CameraStateInfo.h"
#include "camera/PlayerState.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class Transform;
}

class SmoothCamera : public Engine::Component {
public:
    // Which engine loop drives the rig.
    enum class UpdateType : int32_t {
        Update = 0,       // every frame, with the frame delta
        FixedUpdate = 1,  // every physics step, with the fixed step
        LateUpdate = 2,   // every frame after all per-frame work, with the frame delta
    };

    UpdateType updateType = UpdateType::Update;
    Engine::Ref<Engine::Transform> pivot;
    bool autoFindPlayer = true;  // find `target` by `targetTag` on the first frame
    std::string targetTag;
    Engine::Ref<Engine::Transform> target;
    // State table in editor order; the arcade manager uses row 1 (gameplay) and row 2 (area view).
    std::vector<CameraStateInfo> cameraStates;
    // Current behaviour; its authored value is the one used from the start.
    Engine::Ref<BaseCameraState> cameraState;

    // Picks the behaviour listed for the new game state: every matching row is assigned in
    // order, so the last match wins; with no match the current behaviour stays.
    void OnStateChange(PlayerState playerState);
    // Editor selection hook: lets the current behaviour draw its gizmos.
    void OnDrawGizmosSelected();

    // What the behaviours keep for this rig between steps (its camera, the last field of view).
    CameraRigState& RigState() { return _rigState; }
    const CameraRigState& RigState() const { return _rigState; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Drive(float deltaTime);

    CameraRigState _rigState;
    bool _subscribed = false;
    bool _reportedMissingState = false;  // the missing-behaviour error is logged once per rig
};
