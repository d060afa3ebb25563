#pragma once
// One row of a camera rig's state table: the behaviour to use while the player is in a game state.
#include "camera/BaseCameraState.h"
#include "camera/PlayerState.h"
#include "platform/core/Object.h"

struct CameraStateInfo {
    Engine::Ref<BaseCameraState> cameraState;
    PlayerState gameState = PlayerState::MainMenu;
};
