#pragma once
// Command-line options of the arcade front end.
#include <cstdint>
#include <string>

namespace Arcade {

// Frames a --screenshot run takes when --frames is not given (two seconds of game time).
inline constexpr int ScreenshotDefaultFrames = 120;

struct Options {
    bool Headless = false;  // no window, no GL: the frame loop alone
    bool Help = false;
    std::string Screenshot;  // write a PNG of the last frame here (needs a GL context)
    int Frames = -1;         // stop after this many frames; -1 runs until quit (a screenshot: 120)
    std::string DataDir;     // save folder; empty: the per-user data folder
    uint64_t Seed = 1;       // the one random source's seed
    bool SeedGiven = false;
    int Width = 540;  // window size in pixels (the default shrinks to fit the display)
    int Height = 960;
    bool SizeGiven = false;  // --size: exactly this size, not fitted to the display
    bool VSync = true;
    int Fps = -1;                  // frame-rate cap of the window; -1: the game's target, else 60; 0: none
    bool Overlay = false;          // start with the developer overlay shown
    bool FixedStep = false;        // advance exactly 1/60 s per frame (always on when headless)
    bool Stats = false;            // print frame-time figures at exit
    std::string FontPath;          // UI font file; empty: DejaVu Sans from fonts-dejavu-core
    std::string AssetsDir;         // content folder; empty: found from the working folder or the program
    std::string Scene = "Splash";  // build-list name or index of the scene to open (the splash opens the menu)
    bool Autoplay = false;         // drive the joystick like a player would, instead of the mouse
    int Msaa = 4;                  // samples per pixel of the 3D scene (1: none)
    bool MsaaGiven = false;        // --msaa: keep it even when frames run over budget
    bool Shadows = true;           // the sun's shadow map
    std::string Record;            // write the session's input here
    std::string Replay;            // play a recorded session back from here
    std::string AudioOut;          // write the mixed sound of the run to this WAV file (fixed step)
    std::string Edit;              // a scene or template file of the assets folder to open in the editor
    std::string Select;            // with Edit: the object (by name) selected and framed at the start
    std::string Program;           // argv[0]
};

// Parses argv; false with a message in `error` for an unknown option or a bad value.
bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
// The --help text (lists every option).
std::string UsageText();

}  // namespace Arcade
