#pragma once
// SIGINT and SIGTERM as quit requests: the game ends its frame, quits and writes its stores instead
// of dying mid-frame. The loops (headless and windowed) look at QuitSignalled() between frames.
//
// A request must be honoured even while one step takes long (a long load, a first frame that
// builds much): a request not taken up by the loop within QuitGraceSeconds ends the process then,
// as a kill would (the stores' writes are safe against that), and a second request ends it at once.
namespace Arcade {

// Long enough for any normal step, a sanitized build loading the game scene on a busy two-core
// machine included (that took over 3 s); short enough that a stuck step does not hold a quit.
inline constexpr unsigned QuitGraceSeconds = 10;

// Installs the handlers (only where the signal still has its default action). Installed before
// the window library starts, it leaves the signals to these handlers.
void InstallQuitSignals(unsigned graceSeconds = QuitGraceSeconds);
// True once a quit was requested; the first call that sees it takes the request up (the grace
// timer stops).
bool QuitSignalled();

}  // namespace Arcade
