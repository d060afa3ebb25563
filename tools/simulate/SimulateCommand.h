#pragma once
// arcade-tool simulate: the player bot plays chosen levels headless over many seeds and bot
// variants, each run in a process of its own (`-j N` at once), and the figures go to a folder:
// runs.jsonl (one JSON line per run), runs.csv, stations.csv, purchases.csv and, through the
// report script (matplotlib), report/index.html with its charts. The help text (SimulateHelp)
// lists the options. Each run is a copy of this program started as `simulate-run` with the
// run's settings as arguments.
#include <ostream>
#include <string>
#include <vector>

namespace Engine {
class TypeRegistry;
}

namespace Tools {

extern const char* const SimulateHelp;

// 0: every run made its record (finished or not) and the report was written; 1: a run failed
// or the report could not be made (the raw figures are written all the same); 2: a command line
// that cannot be run (a bad option, or a --set whose path or value does not fit the content).
int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const Engine::TypeRegistry& types);
// One run (the child's side): writes its JSON line to the file given by --record. 0 when the
// line was written, 2 for a bad command line.
int RunSimulateOneCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                          const Engine::TypeRegistry& types);

}  // namespace Tools
