#pragma once
// SIGINT and SIGTERM as quit requests for the headless loop (the windowed loop gets them from SDL
// as a quit event, like the window's close button). The game then ends its frame, quits and
// writes its stores instead of dying mid-frame.
namespace Arcade {

// Installs the handlers (only where the signal still has its default action).
void InstallQuitSignals();
bool QuitSignalled();

}  // namespace Arcade
