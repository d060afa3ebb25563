#pragma once
// Marks a level's building: hidden when the level spawns, shown once its tiles are done.
#include "platform/core/Component.h"

class Building : public Engine::Component {};
