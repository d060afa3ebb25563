#pragma once
// The desktop front end: window, GL context, input, audio, the frame loop and screenshots.
#include "CommandLine.h"

namespace Arcade {

// Exit code of a run refused because another copy of the game holds the data folder.
constexpr int ExitFolderInUse = 4;

// Runs the game with the given options; returns the process exit code.
int RunArcade(const Options& options);

}  // namespace Arcade
