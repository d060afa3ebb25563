#pragma once
// Marker of a unit object: every unit template carries one, and piles and the carried stack hold
// units by it.
#include "platform/core/Component.h"

class Resource : public Engine::Component {};
