/*
 * Plays one level headless and returns its record. RunLevel builds a SimulatedGame, whose
 * constructor installs the project, loads the Game scene and plugs in the thumb, then steps it
 * until the recorded level closes or the frame limit is reached. CheckProject goes through the
 * same install and scene load without stepping. Failures are gathered as text instead of thrown,
 * and each stage runs only if the ones before it left no problem.
 */
#include "simulate/SimulationRun.h"

#include <memory>

#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/player/PlayerMotor.h"
#include "gameplay/records/PlayRecorder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ProjectFile.h"
#include "platform/scene/SceneLoader.h"
#include "simulate/SimulatedThumb.h"

namespace Tools {
namespace fs = std::filesystem;

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

// Expects problems to be empty on entry, because any entry in it at the end makes the result null.
// A null result therefore always comes with at least one problem.
std::shared_ptr<Engine::SceneLoader> Install(Engine::World& world, const fs::path& assets,
                                             const std::vector<ContentOverride>& overrides,
                                             const Engine::TypeRegistry& types, std::vector<std::string>& problems,
                                             std::vector<std::string>& warnings) {
    std::vector<Engine::ContentProblem> found;
    auto loader = Engine::InstallProject(world, types, assets, found);
    if (!loader) {
        for (const auto& p : found) problems.push_back(p.ToString());
        if (problems.empty()) problems.push_back("the project in " + assets.string() + " could not be installed");
        return nullptr;
    }
    // Goes on after an override fails, so one pass reports on all of them.
    for (const ContentOverride& o : overrides) ApplyOverride(*loader, o, problems, warnings);
    return problems.empty() ? loader : nullptr;
}

// Gives the index of the first scene named exactly "Game", or -1, which callers must check before
// loading.
int GameSceneIndex(const Engine::World& world) {
    const auto& list = world.BuildList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].Name == "Game") return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

ProjectCheck CheckProject(const fs::path& assets, const std::vector<ContentOverride>& overrides,
                          const Engine::TypeRegistry& types) {
    ProjectCheck check;
    // What the game logs while loading shows in the problems below; the lines are not needed.
    Engine::LogCapture quiet;
    // No stores: nothing of a player's own saves is read or written.
    Engine::World world;
    auto loader = Install(world, assets, overrides, types, check.Problems, check.Warnings);
    if (!loader) return check;
    const int game = GameSceneIndex(world);
    if (game < 0 || !world.LoadSceneNow(game)) {
        check.Problems.push_back(game < 0 ? "the project's build list has no Game scene"
                                          : "the Game scene did not load");
        return check;
    }
    if (const auto* levels = world.FindFirst<LevelManager>(true)) {
        check.LevelCount = static_cast<int>(levels->LevelPrefabs.size());
    }
    // The count is also still 0 when the scene has no LevelManager, so both cases end here.
    if (check.LevelCount == 0) check.Problems.push_back("the Game scene has no levels to play");
    return check;
}

SimulatedGame::SimulatedGame(const RunSettings& settings, const Engine::TypeRegistry& types)
    : _saves(fs::path()), _prefs(fs::path()), _world(std::make_unique<Engine::World>()) {
    // The level and the seed are set before the scene loads, so anything loading reads or draws
    // already depends on them. The random source is shared by the process, so a second game alive
    // at the same time would disturb this one's sequence.
    _saves.SaveInt(LevelManager::LevelKey, settings.Level);
    Engine::Random::InitState(settings.Seed);
    _world->SetSaves(&_saves);
    _world->SetPreferences(&_prefs);
    std::vector<std::string> problems;
    _loader = Install(*_world, settings.Assets, settings.Overrides, types, problems, _warnings);
    const int game = _loader ? GameSceneIndex(*_world) : -1;
    if (_loader && game < 0) problems.push_back("the project's build list has no Game scene");
    // An index of -1 never gets this far: a failed install and a missing scene have both left a
    // problem by now.
    if (problems.empty() && !_world->LoadSceneNow(game)) problems.push_back("the Game scene did not load");
    const auto* levels = problems.empty() ? _world->FindFirst<LevelManager>(true) : nullptr;
    if (problems.empty() &&
        (!levels || settings.Level < 0 || settings.Level >= static_cast<int>(levels->LevelPrefabs.size()))) {
        // Levels are counted from 1 in messages: index 2 is reported as level 3.
        problems.push_back("the Game scene has no level " + std::to_string(settings.Level + 1));
    }
    for (const auto& p : problems) _problem += (_problem.empty() ? "" : "\n") + p;
    if (!_problem.empty()) return;
    // The player's motor (helpers walk with the same motor, at speeds of their own).
    const PlayerCollectable* player = PlayerCollectable::FindPlayer(*_world);
    if (auto* motor = player ? player->Owner().GetComponent<PlayerMotor>() : nullptr) {
        // Scales the speed the loaded scene gave the motor, so this has to follow the load: a
        // speed of 4 with a setting of 1.5 becomes 6.
        motor->SetMoveSpeed(motor->GetMoveSpeed() * settings.Speed);
    }
    _thumb = std::make_unique<SimulatedThumb>(*_world, settings.WobbleDegrees, settings.BuyUpgrades);
    _world->GetInput().SetSource(_thumb.get());
}

SimulatedGame::~SimulatedGame() {
    // The input source is detached and the world destroyed first, while the stores, loader and
    // thumb it was given still exist. Default member order would destroy the thumb and loader
    // before the world.
    _world->GetInput().SetSource(nullptr);
    _world.reset();
}

void SimulatedGame::Step() { _world->Step(FrameSeconds); }

RunResult RunLevel(const RunSettings& settings, const Engine::TypeRegistry& types) {
    RunResult result;
    // Errors the game logs belong to the run's record; other lines are dropped.
    std::vector<std::string>& errors = result.Errors;
    const Engine::LogSink previous = Engine::Log::SetSink([&errors](const Engine::LogLine& line) {
        // Keeps the first 20 errors, so one repeated every frame cannot swell the record.
        if (line.Level == Engine::LogLevel::Error && errors.size() < 20) errors.push_back(line.Message);
    });
    // Puts the former sink back on every return path. Declared before the game, it is destroyed
    // after it, so lines logged during teardown still go to the capturing sink.
    struct RestoreSink {
        Engine::LogSink Sink;
        ~RestoreSink() { Engine::Log::SetSink(std::move(Sink)); }
    } restore{previous};

    SimulatedGame game(settings, types);
    result.Warnings = game.Warnings();
    if (!game.Problem().empty()) {
        result.Problem = game.Problem();
        return result;
    }
    PlayRecorder recorder(game.GetWorld());
    // The 60 must match FrameSeconds. The default 1800 seconds gives 108000 frames; a part frame
    // is dropped, and a limit of 0 runs none.
    const int64_t limit = static_cast<int64_t>(settings.MaxSeconds * 60.0);
    while (result.Frames < limit) {
        game.Step();
        ++result.Frames;
        // An empty list means the level has not begun yet, so the loop ends only once a level was
        // recorded and is no longer open.
        if (!recorder.Levels().empty() && !recorder.LevelOpen()) break;
    }
    recorder.Close();
    if (recorder.Levels().empty()) {
        result.Problem = "level " + std::to_string(settings.Level + 1) + " never started";
    } else {
        result.Record = recorder.Levels().front();
        // Ok means that a record exists, not that the level was finished: a run stopped by the
        // time limit gets here too.
        result.Ok = true;
    }
    return result;
}

}  // namespace Tools
