#pragma once
#include "platform/core/Component.h"

// Marker for the character's ground probe; carries no behaviour.
class GroundDetect : public Engine::Component {};
