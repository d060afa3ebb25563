#pragma once
// Command-line options of the arcade front end.
#include <cstdint>
#include <string>

namespace Arcade {

struct Options {
    bool Headless = false;        // no window, no GL: the frame loop alone
    bool Help = false;
    std::string Screenshot;       // write a PNG of the last frame here (needs a GL context)
    int Frames = -1;              // stop after this many frames; -1 runs until quit
    std::string DataDir;          // save folder; empty: the per-user data folder
    uint64_t Seed = 1;            // the one random source's seed
    bool SeedGiven = false;
    int Width = 540;              // window size in pixels
    int Height = 960;
    bool VSync = true;
    bool FixedStep = false;       // advance exactly 1/60 s per frame (always on when headless)
    bool Stats = false;           // print frame-time figures at exit
    std::string FontPath;         // UI font file; empty: DejaVu Sans from fonts-dejavu-core
    std::string AssetsDir;        // content folder; empty: found from the working folder or the program
    int Scene = 2;                // build index to open (the game scene)
    bool Autoplay = false;        // drive the joystick like a player would, instead of the mouse
    bool Demo = false;            // the built-in demo scene instead of the content
    std::string Program;          // argv[0]
};

// Parses argv; false with a message in `error` for an unknown option or a bad value.
bool ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error);
// The --help text (lists every option).
std::string UsageText();

}  // namespace Arcade
