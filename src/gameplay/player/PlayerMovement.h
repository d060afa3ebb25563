#pragma once
// Carries the player's game-flow state and announces every write of it on one static event
// shared by all instances (the camera rig listens).
#include "camera/PlayerStateChannel.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

class PlayerMovement : public Engine::Component {
public:
    using StateChange = PlayerStateChannel::StateChange;

    // Raised on every write of the state, also when the value does not change.
    // The camera library's channel under the name the game uses.
    static inline StateChange& OnPlayerStateChange = PlayerStateChannel::Changed;

    PlayerState playerState = PlayerState::MainMenu;

    PlayerState GetPlayerState() const { return playerState; }
    void SetPlayerState(PlayerState state);
};
