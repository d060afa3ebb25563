#pragma once
// The simulator's raw figures: one JSON line per run (its settings and its level's record), and
// the CSV tables made from those lines (one row per run; one row per station of each run).
#include <ostream>
#include <string>
#include <vector>

#include "simulate/SimulationRun.h"

namespace Tools {

// What a run was asked to do, beside its settings: the setting's label ("A", "B") and the
// overrides' texts.
struct RunLabel {
    std::string Setting = "A";
    std::vector<std::string> Sets;
};

// One line of JSON (no line break inside, none at the end). Levels count from 1 in the file.
std::string RunLine(const RunSettings& settings, const RunLabel& label, const RunResult& result);
// A line for a run whose process failed before it wrote its own.
std::string FailedRunLine(const RunSettings& settings, const RunLabel& label, const std::string& problem);

// The station a run's carriers waited at longest ("" when none waited).
std::string BottleneckOf(const LevelRecord& record);

// The CSV tables of the given JSON lines; false with `problem` for a line that does not read.
bool WriteRunTables(const std::vector<std::string>& lines, std::ostream& runs, std::ostream& stations,
                    std::ostream& purchases, std::string& problem);

}  // namespace Tools
