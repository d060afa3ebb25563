#include "gameplay/player/PlayerMovement.h"

PlayerMovement::StateChange PlayerMovement::OnPlayerStateChange;

void PlayerMovement::SetPlayerState(PlayerState state) {
    playerState = state;
    if (!OnPlayerStateChange.Empty()) OnPlayerStateChange.Invoke(state);
}
