#pragma once
// The player's carried-stack component. Stations and zones recognise the player by it (the camera
// switch zone does). The pile on the back and the hand-over to stations are the carried-stack
// work that builds on this class; until then it only marks the player.
#include "platform/core/Component.h"

class PlayerCollectable : public Engine::Component {};
