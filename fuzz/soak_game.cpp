// Soak: the shipped game scene, headless, played by the autoplay bot for many frames in this
// process, checking at intervals that the resident memory stays flat after warm-up and that the
// game's invariants hold.
//
//   soak_game ASSETS-DIR DATA-DIR FRAMES [INTERVAL] [RSS-SLACK-KB]
//
// Invariants checked every INTERVAL frames:
//   - every resource kind's count is within 0..its maximum, and "maxed out" agrees with it;
//   - the heads-up display shows each kind's count (once the manager has shown it);
//   - the save store holds, for each kind it has a key for, the count the game has.
// Prints "frames N rss-start-kb A rss-end-kb B rss-max-kb C failures F" and exits 1 on failures.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "gameplay/AllTypes.h"
#include "gameplay/resources/ArcadeManager.h"
#include "gameplay/resources/PlayerHelper.h"
#include "gameplay/resources/ResourceSo.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/scene/ProjectFile.h"
#include "platform/ui/Text.h"

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int CheckInvariants(Engine::World& world, long frame) {
    int failures = 0;
    auto fail = [&](const std::string& what) {
        if (failures++ < 5) std::printf("frame %ld: %s\n", frame, what.c_str());
    };
    const Engine::SaveStore* saves = world.Saves();
    for (auto* resource : world.Assets().All<Gameplay::Base::ResourceSo>()) {
        const int32_t level = resource->Level();
        if (level < 0 || level > resource->MaximumLevel) {
            fail(resource->Name + " count " + std::to_string(level) + " is outside 0.." +
                 std::to_string(resource->MaximumLevel));
        }
        if (resource->IsMaxedOut != (level >= resource->MaximumLevel))
            fail(resource->Name + " maxed-out flag disagrees");
        if (saves && saves->HasKey(resource->SaveKey()) && saves->LoadInt(resource->SaveKey(), -1) != level) {
            fail(resource->Name + " stored " + std::to_string(saves->LoadInt(resource->SaveKey(), -1)) + ", game has " +
                 std::to_string(level));
        }
    }
    for (auto* manager : world.FindAll<ArcadeManager>()) {
        for (size_t i = 0; i < manager->ResourceTexts.size() && i < manager->Resources.size(); ++i) {
            const Engine::Text* text = manager->ResourceTexts[i].Get();
            const auto* resource = manager->Resources[i].Get();
            if (!text || !resource || text->GetText().empty()) continue;
            if (text->GetText() != std::to_string(resource->Level())) {
                fail("display shows " + text->GetText() + " for " + resource->Name + ", count is " +
                     std::to_string(resource->Level()));
            }
        }
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: soak_game ASSETS-DIR DATA-DIR FRAMES [INTERVAL] [RSS-SLACK-KB]\n");
        return 2;
    }
    const std::string assets = argv[1];
    const std::string data = argv[2];
    const long frames = std::atol(argv[3]);
    const long interval = argc > 4 ? std::atol(argv[4]) : 10000;
    const long slackKb = argc > 5 ? std::atol(argv[5]) : 2048;

    Engine::LogCapture quiet;  // the game's own log lines are not the soak's output
    Engine::TypeRegistry types;
    RegisterAllTypes(types);
    Engine::SaveStore saves(std::filesystem::path(data) / "save.json");
    Engine::World world;
    world.SetSaves(&saves);
    Arcade::AutoplayInput bot;
    world.GetInput().SetSource(&bot);
    std::vector<Engine::ContentProblem> problems;
    auto loader = Engine::InstallProject(world, types, assets, problems);
    if (!loader) {
        for (const auto& p : problems) std::printf("%s\n", p.ToString().c_str());
        return 2;
    }
    int game = -1;
    for (size_t i = 0; i < world.BuildList().size(); ++i) {
        if (world.BuildList()[i].Name == "Game") game = static_cast<int>(i);
    }
    if (game < 0 || !world.LoadSceneNow(game)) {
        std::printf("the project has no loadable scene named Game\n");
        return 2;
    }

    // Warm-up: the first interval (pools, caches and the allocator settle).
    long rssStart = 0, rssMax = 0, rssEnd = 0;
    int failures = 0;
    for (long f = 1; f <= frames; ++f) {
        world.Step(1.0f / 60.0f);
        if (f % interval != 0 && f != frames) continue;
        failures += CheckInvariants(world, f);
        const long rss = ResidentKb();
        if (rssStart == 0) {
            rssStart = rss;
        } else if (rss > rssStart + slackKb) {
            if (failures++ < 5)
                std::printf("frame %ld: resident memory %ld KiB, %ld above the warm-up value\n", f, rss,
                            rss - rssStart);
        }
        if (rss > rssMax) rssMax = rss;
        rssEnd = rss;
    }
    std::printf("frames %ld rss-start-kb %ld rss-end-kb %ld rss-max-kb %ld failures %d\n", frames, rssStart, rssEnd,
                rssMax, failures);
    return failures ? 1 : 0;
}
