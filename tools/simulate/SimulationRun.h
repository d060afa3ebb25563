#pragma once
// One simulated run: the game scene opened headless on a fresh save at one level, the player bot
// playing it at the fixed 1/60 s step until it walks into the level's building (or the time
// limit passes), and the level's record as PlayRecorder kept it. Everything the run uses is its
// own (world, stores kept in memory only, the random source seeded by the run's seed), so the
// same settings give the same record.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/records/PlayRecord.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "simulate/ContentOverride.h"

namespace Engine {
class InputSource;
class SceneLoader;
class TypeRegistry;
class World;
}  // namespace Engine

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

// The game scene opened for one run as the header says, its first frame not yet run; the bot's
// thumb drives it. Step advances one fixed frame. RunLevel follows one with a PlayRecorder.
class SimulatedGame {
public:
    SimulatedGame(const RunSettings& settings, const Engine::TypeRegistry& types);
    ~SimulatedGame();
    SimulatedGame(const SimulatedGame&) = delete;
    SimulatedGame& operator=(const SimulatedGame&) = delete;

    // Empty when the game is ready to play; else why not (content, overrides, no such level).
    const std::string& Problem() const { return _problem; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    Engine::World& GetWorld() { return *_world; }
    void Step();

private:
    Engine::SaveStore _saves;  // without a file: nothing is written to disk
    Engine::PreferenceStore _prefs;
    std::unique_ptr<Engine::World> _world;
    std::shared_ptr<Engine::SceneLoader> _loader;
    std::unique_ptr<Engine::InputSource> _thumb;
    std::string _problem;
    std::vector<std::string> _warnings;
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
