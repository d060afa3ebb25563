#pragma once
// Base of the camera behaviours: a shared asset that, given the followed target, the rig root and
// its pivot, moves and turns the rig by one step and eases the camera's field of view. One asset
// can drive several rigs at once, so what a step keeps for a rig (its camera, the field of view
// last written) lives on that rig (CameraRigState on SmoothCamera), never in the asset.
#include "platform/assets/Asset.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

// What the behaviours keep between steps for one rig. Not serialised.
struct CameraRigState {
    Engine::Ref<Engine::Camera> cam;  // the rig's camera; found again whenever it is gone (a scene change)
    float currentFOV = 0.0f;          // last field of view written (0 before the first step)
};

class BaseCameraState : public Engine::Asset {
public:
    // Serialised tunables. The field name `deafultFOV` is the asset files' name for it; keep the spelling.
    float deafultFOV = 60.0f;            // degrees, eased towards while changeFOV is off
    bool changeFOV = false;              // ease towards targetFOV instead of deafultFOV
    float targetFOV = 90.0f;             // degrees, eased towards while changeFOV is on
    float fOVChangeSpeed = 0.25f;        // per second (0.01..5), rate towards targetFOV
    float defaultFOVChangeSpeed = 1.0f;  // per second (0.01..5), rate towards deafultFOV

    Engine::Vector3 PosOffset() const { return posOffset; }
    void SetPosOffset(Engine::Vector3 offset) { posOffset = offset; }
    Engine::Vector3 LookOffset() const { return lookOffset; }
    void SetLookOffset(Engine::Vector3 offset) { lookOffset = offset; }

    // One step of the behaviour. `camera` is the rig root; `target` and `pivot` may be missing
    // (a scene set-up error), in which case a behaviour that needs them does nothing.
    // `deltaTime` is the frame delta or the fixed step, as the rig's update type chooses.
    virtual void UpdateCamera(Engine::Transform* target, Engine::Transform& camera, Engine::Transform* pivot,
                              float deltaTime) = 0;
    // Editor drawing hook; no behaviour draws anything.
    virtual void OnDrawGizmos() {}
    // Eases the field of view of the first camera on `camera` or below it, by the frame delta
    // (also when the rig runs in the physics step). The camera is cached in the rig's own state
    // (the SmoothCamera on `camera`); a transform without a rig has its camera looked up each time.
    virtual void UpdateFOV(Engine::Transform& camera);

protected:
    Engine::Vector3 posOffset{};   // local position the pivot slides to
    Engine::Vector3 lookOffset{};  // Euler degrees added to the rig's look direction

    // Shared by the behaviours: the pivot slides towards posOffset, the rig towards the target.
    void PivotStep(Engine::Transform& pivot, float followSpeed, float deltaTime) const;
    static void FollowStep(Engine::Transform& rig, const Engine::Transform& target, float followSpeed, float deltaTime);
};
