// Kills a process that writes the save store in a loop at random moments, and checks after every
// kill that the store reopens to a complete write: the last one or the one before it, never a mix
// of two, never empty once a write has completed, and with no temp file left after opening.
//
//   store_kill_test kill DIR [KILLS] [SEED]   the kill loop; prints "kills N failures F" and exits 1 on failures
//   store_kill_test verify DIR                 opens save.json and prefs.json in DIR (the game's data folder)
//                                              and fails if either is damaged or a temp file stays
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"

namespace fs = std::filesystem;

namespace {

constexpr int Keys = 16;

// Every write stores generation g in every key, so a file mixing two writes shows at once.
[[noreturn]] void WriteForever(const fs::path& file) {
    Engine::LogCapture quiet;
    Engine::SaveStore store(file);
    int32_t generation = store.LoadInt("generation", 0);
    for (;;) {
        ++generation;
        store.SaveInt("generation", generation);
        for (int k = 0; k < Keys; ++k) store.SaveInt("k" + std::to_string(k), generation * 31 + k);
        store.SaveDouble("half", generation / 2.0);
        store.SaveBool("odd", generation % 2 != 0);
        store.Flush();
    }
}

bool HasTempFiles(const fs::path& dir, std::string& found) {
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.find(".tmp-") != std::string::npos || name.find(".corrupt-") != std::string::npos) {
            found = name;
            return true;
        }
    }
    return false;
}

// The generation the store holds, or -1 (with `why`) when it is damaged or inconsistent.
int32_t Check(const fs::path& file, std::string& why) {
    Engine::LogCapture log;
    Engine::SaveStore store(file);
    if (log.Count(Engine::LogLevel::Error) != 0) {
        why = "opening logged an error (damaged file?)";
        return -1;
    }
    if (!store.HasKey("generation")) return 0;
    const int32_t g = store.LoadInt("generation", -1);
    for (int k = 0; k < Keys; ++k) {
        if (store.LoadInt("k" + std::to_string(k), -1) != g * 31 + k) {
            why = "key k" + std::to_string(k) + " is from another write than generation " + std::to_string(g);
            return -1;
        }
    }
    if (store.LoadDouble("half", -1) != g / 2.0 || store.LoadBool("odd", g % 2 == 0) != (g % 2 != 0)) {
        why = "the double or bool is from another write";
        return -1;
    }
    return g;
}

int KillLoop(const fs::path& dir, int kills, unsigned seed) {
    fs::create_directories(dir);
    const fs::path file = dir / "save.json";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int failures = 0;
    int32_t last = 0;
    for (int i = 0; i < kills; ++i) {
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) WriteForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string why;
        const int32_t g = Check(file, why);
        std::string stray;
        if (g < 0) {
            std::printf("kill %d: %s\n", i, why.c_str());
            ++failures;
        } else if (g < last) {
            std::printf("kill %d: went back from generation %d to %d\n", i, last, g);
            ++failures;
        } else if (last > 0 && !fs::exists(file)) {
            std::printf("kill %d: the file is gone after generation %d was written\n", i, last);
            ++failures;
        } else if (HasTempFiles(dir, stray)) {
            std::printf("kill %d: %s left after reopening\n", i, stray.c_str());
            ++failures;
        }
        if (g > last) last = g;
    }
    std::printf("kills %d failures %d generations %d\n", kills, failures, last);
    return failures ? 1 : 0;
}

int Verify(const fs::path& dir) {
    int failures = 0;
    {
        Engine::LogCapture log;
        Engine::SaveStore saves(dir / "save.json");
        Engine::PreferenceStore preferences(dir / "prefs.json");
        for (const auto& line : log.Lines()) {
            if (line.Level == Engine::LogLevel::Error) {
                std::printf("store problem: %s\n", line.Message.c_str());
                ++failures;
            }
        }
    }
    std::string stray;
    if (HasTempFiles(dir, stray)) {
        std::printf("%s left after reopening\n", stray.c_str());
        ++failures;
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "kill" && argc >= 3) {
        return KillLoop(argv[2], argc > 3 ? std::atoi(argv[3]) : 1000,
                        argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1u);
    }
    if (mode == "verify" && argc == 3) return Verify(argv[2]);
    std::fprintf(stderr, "usage: store_kill_test kill DIR [KILLS] [SEED] | verify DIR\n");
    return 2;
}
