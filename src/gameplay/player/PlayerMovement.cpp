/*
 * Stores the state before raising the event, so a listener reading playerState sees the new value.
 */
#include "gameplay/player/PlayerMovement.h"

void PlayerMovement::SetPlayerState(PlayerState state) {
    playerState = state;
    if (!OnPlayerStateChange.Empty()) OnPlayerStateChange.Invoke(state);
}
