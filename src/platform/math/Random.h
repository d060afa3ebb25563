#pragma once
// The one seedable random source of the process. Every random draw in the game goes through it
// so a run with the same seed, scene and input gives the same result.
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine::Random {

void InitState(uint64_t seed);
uint64_t NextBits();
// Float in [min, max] (both ends included).
float Range(float min, float max);
// Int in [min, max) (max excluded); min when max <= min.
int Range(int min, int max);
// Float in [0, 1].
float Value();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();

}  // namespace Engine::Random
