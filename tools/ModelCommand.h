#pragma once
// `arcade-tool models [--out DIR]`: generates the game's low-poly models (character, trees, rocks,
// stations, purchase pad, building, floor tile, crate, ground, the five resource units) in one
// palette and writes them as glTF 2.0 files into DIR (default assets/models).
#include <iosfwd>
#include <string>
#include <vector>

namespace Tools {

// Runs the command (args without the leading "models"); returns the exit code.
int RunModelCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace Tools
