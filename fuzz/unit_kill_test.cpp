// Kills the game while units are on their way and at level changes, and checks what the restart
// finds. The game is the shipped game scene played by the autoplay bot in a child process, with
// its two stores in DIR writing from threads of their own, as the game runs them. DIR carries
// over from case to case (each restart goes on from the last kill) and starts afresh once the
// last level is reached.
//
//   unit_kill_test flight ASSETS DIR CASES SEED
//       After a random number of frames, at the first moment units fly to stations and others
//       stand on station piles, the child writes its stores to disk, notes its units and kills
//       itself. The restart must hold what the game held, each unit in flight at the station it
//       was flying to, and the killed run's own account must hold: carried + on stations + in
//       flight + paid + painted + converted - made stays what it was at the run's first frame.
//   unit_kill_test level ASSETS DIR CASES SEED
//       Just after a level change the child kills itself at a random moment (0 to 3 ms), its
//       writer threads busy. The restart must find the old level whole (its progress kept) or the
//       new one with nothing of the old one left in the save store.
//
// Prints "cases N failures F skipped S" (a case is skipped when the child found no such moment)
// and exits 1 on failures.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "gameplay/AllTypes.h"
#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "gameplay/stations/Giver.h"
#include "gameplay/stations/PurchasableItem.h"
#include "gameplay/stations/Taker.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Colliders.h"
#include "platform/scene/ProjectFile.h"

namespace fs = std::filesystem;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr long MaxFramesPerCase = 60000;  // ~17 minutes of game time: every level changes within it

// One run of the game on DIR.
struct Game {
    Engine::LogCapture quiet;  // the game's own log lines are not this driver's output
    Engine::TypeRegistry types;
    Engine::SaveStore saves;
    Engine::PreferenceStore prefs;
    Engine::World world;
    Arcade::AutoplayInput bot;
    std::shared_ptr<Engine::SceneLoader> loader;
    LevelManager* levels = nullptr;
    PlayerCollectable* carry = nullptr;
    PlayerHelper* helper = nullptr;
    std::map<const TreeHealth*, bool> wasDead;
    int treeDeaths = 0;

    Game(const fs::path& dir, bool background) : saves(dir / "save.json"), prefs(dir / "prefs.json") {
        RegisterAllTypes(types);
        saves.SetBackgroundWrites(background);
        prefs.SetBackgroundWrites(background);
        world.SetSaves(&saves);
        world.SetPreferences(&prefs);
        world.GetInput().SetSource(&bot);
    }
    ~Game() { world.GetInput().SetSource(nullptr); }

    bool Open(const std::string& assets) {
        std::vector<Engine::ContentProblem> problems;
        loader = Engine::InstallProject(world, types, assets, problems);
        if (!loader) return false;
        int game = -1;
        for (size_t i = 0; i < world.BuildList().size(); ++i) {
            if (world.BuildList()[i].Name == "Game") game = static_cast<int>(i);
        }
        if (game < 0 || !world.LoadSceneNow(game)) return false;
        Step();
        levels = world.FindFirst<LevelManager>();
        carry = world.FindFirst<PlayerCollectable>();
        helper = world.FindFirst<PlayerHelper>();
        return levels && carry && helper && levels->CurrentLevelObject();
    }

    void Step() {
        world.Step(Frame);
        if (!levels || !levels->CurrentLevelObject()) return;
        for (TreeHealth* tree : levels->CurrentLevelObject()->GetComponentsInChildren<TreeHealth>(true)) {
            bool& was = wasDead[tree];
            if (tree->IsDead() && !was) ++treeDeaths;
            was = tree->IsDead();
        }
    }

    bool LastLevel() const { return levels->CurrentLevel() >= static_cast<int>(levels->LevelPrefabs.size()) - 1; }
};

// The units of the current level, as the game holds them and as it saves them.
struct Units {
    int Level = -1;
    int Carried = 0;
    int Flying = 0;      // from carriers to stations
    int Announced = 0;   // units stations were told are on their way (must equal Flying)
    int GiverPiles = 0;  // givers' piles less what this run made (a restart's restored units)
    int AllPiles = 0;    // givers' and takers' piles
    int Paid = 0;        // paid into purchase spots
    int Painted = 0;     // tiles painted (landed)
    int IntoConverters = 0;
    int Converted = 0;
    int Made = 0;  // by givers and felled trees in this run

    // Held as the save holds it: each unit in flight at its station.
    int Held() const { return Carried + AllPiles + Announced + Paid + Painted; }
    // Constant over a run: every unit made is somewhere.
    int Account() const { return Carried + Flying + AllPiles + Paid + Painted + IntoConverters + Converted - Made; }
    std::string Text() const {
        std::ostringstream out;
        out << "level " << Level << " held " << Held() << " account " << Account() << " (carried " << Carried
            << ", flying " << Flying << ", announced " << Announced << ", piles " << AllPiles << ", paid " << Paid
            << ", painted " << Painted << ", into converters " << IntoConverters << ", converted " << Converted
            << ", made " << Made << ")";
        return out.str();
    }
};

Units Count(Game& g) {
    Units u;
    u.Level = g.levels->CurrentLevel();
    for (const auto& so : g.helper->Resources) u.Carried += so ? so->Level() : 0;
    u.Flying = g.carry->UnitsInFlight();
    u.Made = g.treeDeaths;
    Engine::SceneObject& level = *g.levels->CurrentLevelObject();
    for (Giver* giver : level.GetComponentsInChildren<Giver>(true)) {
        u.AllPiles += giver->PileCount();
        u.GiverPiles += giver->PileCount() - giver->UnitsMade();
        u.Made += giver->UnitsMade();
    }
    for (Taker* taker : level.GetComponentsInChildren<Taker>(true)) {
        u.AllPiles += taker->PileCount();
        u.Announced += taker->UnitsIncoming();
        u.IntoConverters += taker->UnitsInFlight();
        u.Converted += taker->ConvertedCount();
    }
    for (PurchasableItem* spot : level.GetComponentsInChildren<PurchasableItem>(true)) {
        u.Paid += spot->Price - (spot->IsPurchased() ? 0 : spot->RuntimePrice());
        u.Announced += spot->UnitsIncoming();
    }
    // Painted: the level's tiles (those with a box: the others go at set-up) less the live
    // unpainted ones; a tile whose unit is on its way is announced, not painted yet.
    int tiles = 0;
    const Engine::Template* templ = g.levels->LevelPrefabs[static_cast<size_t>(g.levels->CurrentLevel())].Get();
    for (Tile* t : templ->Root().GetComponentsInChildren<Tile>(true)) {
        tiles += t->Owner().GetComponent<Engine::BoxCollider>() ? 1 : 0;
    }
    int unpainted = 0;
    for (Tile* t : level.GetComponentsInChildren<Tile>(true)) {
        if (!t->IsEffected() || t->Owner().IsDestroyRequested()) continue;
        ++unpainted;
        if (!t->IsThereFreeSpace()) ++u.Announced;
    }
    u.Painted = tiles - unpainted;
    return u;
}

int LevelKeys(const Engine::SaveStore& saves, int level) {
    const std::string prefix = "Level" + std::to_string(level) + "/";
    int n = 0;
    for (const auto& [key, value] : saves.Values()) n += key.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

void Fresh(const fs::path& dir) {
    for (const char* name : {"save.json", "prefs.json", "units.txt"}) fs::remove(dir / name);
}

void Note(const fs::path& dir, const std::string& text) { std::ofstream(dir / "units.txt") << text << "\n"; }

// ---- the child: plays, then kills itself ----

[[noreturn]] void PlayFlight(const std::string& assets, const fs::path& dir, unsigned seed) {
    Game g(dir, true);
    if (!g.Open(assets)) {
        Note(dir, "error the game did not open");
        _exit(2);
    }
    int account = Count(g).Account();
    int level = g.levels->CurrentLevel();
    std::mt19937 random(seed);
    const long skip = std::uniform_int_distribution<long>(0, 3000)(random);
    for (long f = 0; f < MaxFramesPerCase; ++f) {
        g.Step();
        const Units u = Count(g);
        if (u.Level != level) {  // a new level starts a new account
            level = u.Level;
            account = u.Account();
        }
        if (u.Account() != account) {
            Note(dir, "error frame " + std::to_string(f) + ": the account moved from " + std::to_string(account) +
                          ": " + u.Text());
            _exit(1);
        }
        if (f < skip || u.Flying == 0 || u.AllPiles == 0) continue;
        if (u.Announced != u.Flying) {
            Note(dir, "error units in flight not announced to their stations: " + u.Text());
            _exit(1);
        }
        // On disk, then noted, then killed: the restart must find exactly this.
        g.saves.Flush();
        g.prefs.Flush();
        Note(dir, "killed " + std::to_string(u.Level) + " " + std::to_string(u.Held()) + " " + u.Text());
        ::raise(SIGKILL);
    }
    Note(dir, g.LastLevel() ? "last" : "none");
    _exit(0);
}

[[noreturn]] void PlayLevel(const std::string& assets, const fs::path& dir, unsigned seed) {
    Game g(dir, true);
    if (!g.Open(assets)) {
        Note(dir, "error the game did not open");
        _exit(2);
    }
    if (g.LastLevel()) {
        Note(dir, "last");
        _exit(0);
    }
    const int from = g.levels->CurrentLevel();
    std::mt19937 random(seed);
    const auto wait = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
    int keysBefore = LevelKeys(g.saves, from);
    for (long f = 0; f < MaxFramesPerCase; ++f) {
        g.Step();
        if (g.levels->CurrentLevel() == from) {
            keysBefore = LevelKeys(g.saves, from);
            continue;
        }
        Note(dir, "changed " + std::to_string(from) + " " + std::to_string(g.levels->CurrentLevel()) + " " +
                      std::to_string(keysBefore));
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {}
        ::raise(SIGKILL);
    }
    Note(dir, "none");
    _exit(0);
}

// ---- the parent: what the restart finds ----

std::string Read(const fs::path& dir) {
    std::ifstream in(dir / "units.txt");
    std::string line;
    std::getline(in, line);
    return line;
}

// "" when the restart is right, otherwise what is wrong.
std::string CheckFlight(const std::string& assets, const fs::path& dir, const std::string& noted) {
    std::istringstream in(noted);
    std::string word;
    int level = -1, held = -1;
    in >> word >> level >> held;
    Game g(dir, false);
    if (!g.Open(assets)) return "the restart did not open the game";
    const Units u = Count(g);
    if (u.Level != level)
        return "restarted on level " + std::to_string(u.Level) + ", killed on " + std::to_string(level);
    // Restored units are not made: the restart's first frame may have made more.
    Units saved = u;
    saved.AllPiles = u.GiverPiles;
    for (Taker* taker : g.levels->CurrentLevelObject()->GetComponentsInChildren<Taker>(true)) {
        saved.AllPiles += taker->PileCount() + taker->UnitsInFlight() + taker->ConvertedCount();
    }
    if (saved.Held() != held) {
        return "the restart holds " + std::to_string(saved.Held()) + " units, the killed game held " +
               std::to_string(held) + ": " + saved.Text() + " / killed: " + noted;
    }
    return "";
}

std::string CheckLevel(const std::string& assets, const fs::path& dir, const std::string& noted) {
    std::istringstream in(noted);
    std::string word;
    int from = -1, to = -1, keysBefore = 0;
    in >> word >> from >> to >> keysBefore;
    int stored = -1;
    int oldKeys = 0, strayKeys = 0;
    {
        Engine::LogCapture quiet;
        const Engine::SaveStore saves(dir / "save.json");
        const Engine::PreferenceStore prefs(dir / "prefs.json");
        if (quiet.Count(Engine::LogLevel::Error) != 0) return "a store file is damaged";
        stored = LevelManager::StoredLevel(&saves, &prefs);
        oldKeys = LevelKeys(saves, from);
        for (int k = 0; k < 8; ++k) strayKeys += k == stored ? 0 : LevelKeys(saves, k);
    }
    if (stored != from && stored != to) {
        return "stored level " + std::to_string(stored) + " after a change from " + std::to_string(from) + " to " +
               std::to_string(to);
    }
    if (strayKeys != 0)
        return std::to_string(strayKeys) + " keys of another level than the stored " + std::to_string(stored);
    if (stored == from && keysBefore > 0 && oldKeys == 0) {
        return "the old level restarts with its progress erased (" + std::to_string(keysBefore) + " keys before)";
    }
    Game g(dir, false);
    if (!g.Open(assets)) return "the restart did not open the game";
    if (g.levels->CurrentLevel() != stored) return "the restart plays another level than the stored one";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 || (std::string(argv[1]) != "flight" && std::string(argv[1]) != "level")) {
        std::fprintf(stderr, "usage: unit_kill_test flight|level ASSETS DIR CASES SEED\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string assets = argv[2];
    const fs::path dir = argv[3];
    const int cases = std::atoi(argv[4]);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)));
    fs::create_directories(dir);
    Fresh(dir);
    int failures = 0, skipped = 0, done = 0;
    for (int c = 0; c < cases; ++c) {
        fs::remove(dir / "units.txt");
        const unsigned seed = static_cast<unsigned>(random());
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            if (mode == "flight") PlayFlight(assets, dir, seed);
            PlayLevel(assets, dir, seed);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string noted = Read(dir);
        std::string problem;
        if (noted.rfind("error", 0) == 0) {
            problem = noted;
        } else if (noted == "last" || noted == "none") {
            ++skipped;
            Fresh(dir);  // a new game for the next case
            continue;
        } else if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            problem = "the child ended without being killed (status " + std::to_string(status) + ")";
        } else {
            problem = mode == "flight" ? CheckFlight(assets, dir, noted) : CheckLevel(assets, dir, noted);
        }
        ++done;
        if (!problem.empty()) {
            if (failures++ < 5) std::printf("case %d: %s\n", c + 1, problem.c_str());
            Fresh(dir);
        }
    }
    std::printf("cases %d failures %d skipped %d\n", done, failures, skipped);
    return failures ? 1 : 0;
}
