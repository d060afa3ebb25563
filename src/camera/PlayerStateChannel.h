#pragma once
// The one channel on which the player's game-flow state is announced. The camera rig listens;
// the gameplay side (PlayerMovement::OnPlayerStateChange) raises it. It lives here so the camera
// library needs nothing of the gameplay library.
#include "camera/PlayerState.h"
#include "platform/core/Event.h"

struct PlayerStateChannel {
    using StateChange = Engine::Event<PlayerState>;
    // Raised on every write of the player's state, also when the value does not change.
    static StateChange Changed;
};
