/*
 * Runs the current camera behaviour from whichever engine loop the rig is set to use. Start
 * subscribes to the player state channel and may look up the target; later announcements swap the
 * behaviour, and the next Drive call uses it.
 */
#include "camera/SmoothCamera.h"

#include "camera/PlayerStateChannel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

void SmoothCamera::Start() {
    PlayerStateChannel::Changed.Subscribe(this, &SmoothCamera::OnStateChange);
    _subscribed = true;
    if (!autoFindPlayer) return;
    if (Engine::SceneObject* found = GetWorld().FindWithTag(targetTag)) {
        target = &found->GetTransform();
    } else {
        // The authored target (if any) stays; without one the followers hold still.
        Engine::Log::Warning("The camera rig found no object tagged \"" + targetTag + "\" to follow", &Owner());
    }
}

void SmoothCamera::OnDestroy() {
    // A rig destroyed before Start has nothing to unsubscribe.
    if (!_subscribed) return;
    PlayerStateChannel::Changed.Unsubscribe(this, &SmoothCamera::OnStateChange);
    _subscribed = false;
}

void SmoothCamera::OnStateChange(PlayerState playerState) {
    for (const CameraStateInfo& row : cameraStates) {
        // A matching row with an empty cameraState clears the current behaviour, and Drive then
        // reports it missing.
        if (row.gameState == playerState) cameraState = row.cameraState;
    }
}

void SmoothCamera::OnDrawGizmosSelected() {
    if (BaseCameraState* state = cameraState.Get()) state->OnDrawGizmos();
}

void SmoothCamera::FixedUpdate() {
    // All three loop callbacks test updateType, so just one of them drives the rig.
    if (updateType == UpdateType::FixedUpdate) Drive(GetWorld().GetTime().FixedDeltaTime());
}

void SmoothCamera::Update() {
    if (updateType == UpdateType::Update) Drive(GetWorld().GetTime().DeltaTime());
}

void SmoothCamera::LateUpdate() {
    if (updateType == UpdateType::LateUpdate) Drive(GetWorld().GetTime().DeltaTime());
}

void SmoothCamera::Drive(float deltaTime) {
    BaseCameraState* state = cameraState.Get();
    if (!state) {
        if (!_reportedMissingState) {
            Engine::Log::Error("The camera rig has no camera behaviour to run", &Owner());
            _reportedMissingState = true;
        }
        return;
    }
    // Re-arms the error, so losing the behaviour again later is logged again.
    _reportedMissingState = false;
    state->UpdateCamera(target.Get(), GetTransform(), pivot.Get(), deltaTime);
}
