#pragma once
#include <cstdint>

// The player's game-flow state; the camera rig picks its behaviour from it.
enum class PlayerState : int32_t { MainMenu = 0, Running = 1, FinalMomentum = 2, Falling = 3, Complete = 4, Fail = 5 };
