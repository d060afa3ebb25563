#pragma once
// The shipped game scene loaded in a world of its own, with its own stores in a fresh data folder
// and the autoplay bot's thumb (timed) as input: what the whole-game benchmarks run.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "BenchSupport.h"
#include "GameContent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/persist/DataFolder.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "platform/ui/EventSystem.h"

namespace Bench {

// A data folder of this run's own, so two runs at once do not share files.
inline std::filesystem::path FreshDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brindle-bench-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// The bot's input, timed.
class TimedThumb final : public Engine::InputSource {
public:
    void Poll(Engine::InputFrame& frame, const Engine::InputFrame& previous) override {
        Seconds += Bench::Seconds([&] { _thumb.Poll(frame, previous); });
    }
    double Seconds = 0.0;

private:
    Arcade::AutoplayInput _thumb;
};

// Points the stores at `folder` before they are made (a store takes its file's path when made).
struct DataOverride {
    explicit DataOverride(const std::filesystem::path& folder) { Engine::DataFolder::SetOverride(folder); }
};

// The game loaded and running in its own world, stores and data folder.
struct Game {
    std::filesystem::path Data = FreshDataFolder();
    DataOverride UseData{Data};
    Arcade::GameContent Content;
    Engine::SaveStore Saves;
    Engine::PreferenceStore Preferences;
    std::unique_ptr<Engine::World> Play = std::make_unique<Engine::World>();
    TimedThumb Thumb;

    bool Start(bool background) {
        // Never the player's own folder.
        if (Data.empty() || Saves.File().parent_path() != Data || Preferences.File().parent_path() != Data)
            return false;
        Engine::Random::InitState(1);
        Saves.SetBackgroundWrites(background);
        Preferences.SetBackgroundWrites(background);
        Play->SetSaves(&Saves);
        Play->SetPreferences(&Preferences);
        const std::filesystem::path assets = Arcade::FindAssetsFolder(ARCADE_SOURCE_DIR "/assets", nullptr);
        if (!Content.Install(*Play, assets, "Game")) return false;
        Engine::SceneObject& events = Play->CreateObject("EventSystem");
        events.AddComponent<Engine::EventSystem>();
        Play->KeepAcrossLoads(events);
        Play->GetInput().SetSource(&Thumb);
        return true;
    }
    // The stores' files must read back as the stores hold them.
    bool Finish() {
        Play.reset();
        const bool ok = Saves.Flush() && Preferences.Flush() && !Saves.Values().empty() &&
                        Engine::SaveStore(Saves.File()).Values() == Saves.Values() &&
                        Engine::PreferenceStore(Preferences.File()).Values() == Preferences.Values();
        std::error_code ignored;
        std::filesystem::remove_all(Data, ignored);
        return ok;
    }
    ~Game() {
        Play.reset();
        std::error_code ignored;
        if (!Data.empty()) std::filesystem::remove_all(Data, ignored);
    }
};

}  // namespace Bench
