#pragma once
// `arcade-tool sounds [--out DIR] [--list]`: generates the game's sound set (see SoundSynth.h)
// and writes it as 16-bit mono WAV files into DIR (default assets/sounds). Only the generated
// files are replaced; designers' own files in the folder are left alone. --list prints what each
// sound is and how it is made, and writes nothing.
#include <iosfwd>
#include <string>
#include <vector>

namespace Tools {

// Runs the command (args without the leading "sounds"); returns the exit code.
int RunSoundCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tools
