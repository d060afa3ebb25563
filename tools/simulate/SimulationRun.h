#pragma once
// One simulated run: the game scene opened headless on a fresh save at one level, the player bot
// playing it at the fixed 1/60 s step until it walks into the level's building (or the time
// limit passes), and the level's record as PlayRecorder kept it. Everything the run uses is its
// own (world, stores kept in memory only, the random source seeded by the run's seed), so the
// same settings give the same record.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/records/PlayRecord.h"
#include "simulate/ContentOverride.h"

namespace Engine {
class TypeRegistry;
}

namespace Tools {

struct RunSettings {
    std::filesystem::path Assets;  // the folder holding project.json
    int Level = 0;                 // index in the level list (0: the first level)
    uint64_t Seed = 1;
    bool BuyUpgrades = false;     // the bot spends money on upgrades as it can
    float Speed = 1.0f;           // the player's move speed, times the game's
    float WobbleDegrees = 10.0f;  // see SimulatedThumb
    double MaxSeconds = 1800.0;   // game time after which an unfinished run stops
    std::vector<ContentOverride> Overrides;
};

struct RunResult {
    bool Ok = false;
    std::string Problem;  // why the run could not be made (content, overrides); empty when Ok
    LevelRecord Record;
    int64_t Frames = 0;
    std::vector<std::string> Warnings;  // overrides outside a field's range
    std::vector<std::string> Errors;    // errors the game logged during the run
};

RunResult RunLevel(const RunSettings& settings, const Engine::TypeRegistry& types);

// What a command line meets before any run starts: the project installed in a throwaway world,
// the overrides applied, the game scene loaded (not started).
struct ProjectCheck {
    std::vector<std::string> Problems;  // empty: runs can start
    std::vector<std::string> Warnings;
    int LevelCount = 0;  // levels of the game scene's level list
};
ProjectCheck CheckProject(const std::filesystem::path& assets, const std::vector<ContentOverride>& overrides,
                          const Engine::TypeRegistry& types);

}  // namespace Tools
