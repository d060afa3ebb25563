/*
 * Defines the static event shared by everyone who includes the channel.
 */
#include "camera/PlayerStateChannel.h"

PlayerStateChannel::StateChange PlayerStateChannel::Changed;
