// The game program as a user starts it: without a display, with a screenshot, under the frame-rate
// cap, told to stop while the autoplay drives it, headless with its end-of-run summary, and a
// second copy on the same data folder.
// Windowed runs use SDL's offscreen video driver (a real GL context, no X server needed).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "ImageFiles.h"
#include "platform/audio/AudioClip.h"
#include "platform/persist/PreferenceStore.h"
#include "support/TestWorld.h"

namespace {

using Testing::ChildRun;
using Testing::Start;

class FrontEndRun : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    std::string Data() const { return (folder.Path() / "data").string(); }
    std::vector<std::string> Game(std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--assets", std::string(ARCADE_SOURCE_DIR) + "/assets", "--data-dir", Data()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // The test content's one small scene (tests/app/content): quick to load and to step, for runs
    // about the program rather than the game.
    std::vector<std::string> Small(std::vector<std::string> extra) const {
        std::vector<std::string> args = {
            "--assets", std::string(ARCADE_SOURCE_DIR) + "/tests/app/content", "--scene", "Demo", "--data-dir", Data()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(FrontEndRun, WithoutADisplayItSaysSoInOneLineAndFails) {
    const ChildRun run = Start(Game({}), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, 60.0);
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_EQ(run.Output.rfind("No display found: run with --headless, or under a virtual display", 0), 0u)
        << run.Output;
    EXPECT_EQ(run.Output.find('\n'), run.Output.size() - 1) << "one line:\n" << run.Output;
}

TEST_F(FrontEndRun, AScreenshotWithoutFramesIsTakenAtTheDefaultFrameAndZeroFramesIsRefused) {
    const std::string shot = (folder.Path() / "shot.png").string();
    const ChildRun run = Start(Small({"--fps", "0", "--screenshot", shot}), {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    int w = 0, h = 0;
    std::vector<uint8_t> png;
    EXPECT_TRUE(Arcade::ReadPng(shot, w, h, png)) << run.Output;
    EXPECT_EQ(w, 540) << "no display to fit under the offscreen driver: the size asked for";
    EXPECT_EQ(h, 960);

    const ChildRun refused = Start(Small({"--screenshot", shot, "--frames", "0"}), {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(refused.ExitCode, 2) << refused.Output;
    EXPECT_NE(refused.Output.find("--frames 0"), std::string::npos) << refused.Output;
}

TEST_F(FrontEndRun, TheSoundLibraryPrintsNothingOfItsOwn) {
    // SDL picks its audio driver itself: without a sound card its ALSA probe used to print some
    // nine lines; only the game's own line about the sound may remain.
    const ChildRun run =
        Start(Small({"--frames", "2", "--fps", "0"}), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_EQ(run.Output.find("ALSA lib"), std::string::npos) << run.Output;
}

TEST_F(FrontEndRun, TheWindowIsHeldToTheFrameRateCap) {
    // 16 frames at 20 per second: 15 full intervals of 50 ms at the least, however fast the machine.
    const ChildRun run = Start(Small({"--frames", "16", "--fps", "20"}), {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_GE(run.Seconds, 15 * 0.05) << run.Output;
}

TEST_F(FrontEndRun, AQuitSignalReachesTheLoopWhileTheAutoplayDrives) {
    // No frame limit: only the quit request can end the run. The OpenGL line is logged once the
    // window is up (and SDL listens for SIGTERM); the signal then must end the run cleanly.
    const ChildRun run = Start(Game({"--autoplay", "--fps", "30"}), {"SDL_VIDEODRIVER=offscreen"}, 120.0,
                               [](pid_t child, const std::string& output) {
                                   if (output.find("OpenGL") == std::string::npos) return false;
                                   kill(child, SIGTERM);
                                   return true;
                               });
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("OpenGL"), std::string::npos) << run.Output;
}

TEST_F(FrontEndRun, HeadlessStopsOnASignalAndEndsWithItsSummary) {
    const ChildRun run = Start(Game({"--headless", "--autoplay", "--scene", "Game", "--frames", "100000000"}), {},
                               120.0, [](pid_t child, const std::string& output) {
                                   if (output.find("Content from") == std::string::npos) return false;
                                   kill(child, SIGINT);
                                   return true;
                               });
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    const size_t at = run.Output.find("Run: ");
    ASSERT_NE(at, std::string::npos) << run.Output;
    const std::string line = run.Output.substr(at, run.Output.find('\n', at) - at);
    for (const char* part : {" frames, ", " s of game time, scene Game, level ", ", counts ", ", balance "}) {
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;
    }
}

// Two copies of the game on one data folder would write over each other's progress: the second
// says so in one line and ends with code 4, the first plays on; a copy started after the first
// has ended (or was killed) plays.
TEST_F(FrontEndRun, ASecondCopyOnTheSameDataFolderSaysSoInOneLineAndLeavesTheFirstAlone) {
    const std::vector<std::string> longRun = {"--headless", "--autoplay", "--scene", "Game", "--frames", "100000000"};
    ChildRun second;
    const ChildRun first = Start(Game(longRun), {}, 120.0, [&](pid_t child, const std::string& output) {
        if (output.find("Content from") == std::string::npos) return false;
        second = Start(Game({"--headless", "--autoplay", "--frames", "30"}));
        kill(child, SIGINT);
        return true;
    });
    EXPECT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_NE(first.Output.find("Run: "), std::string::npos) << first.Output;
    EXPECT_EQ(second.ExitCode, 4) << second.Output;
    EXPECT_EQ(std::count(second.Output.begin(), second.Output.end(), '\n'), 1) << second.Output;
    EXPECT_NE(second.Output.find("Another copy of the game (process "), std::string::npos) << second.Output;
    EXPECT_NE(second.Output.find(Data()), std::string::npos) << second.Output;
    EXPECT_EQ(second.Output.find("Run: "), std::string::npos) << "the second copy never played";

    const ChildRun killed = Start(Game(longRun), {}, 120.0, [](pid_t child, const std::string& output) {
        if (output.find("Content from") == std::string::npos) return false;
        kill(child, SIGKILL);
        return true;
    });
    EXPECT_EQ(killed.ExitCode, -1);
    const ChildRun after = Start(Game({"--headless", "--autoplay", "--frames", "30"}));
    EXPECT_EQ(after.ExitCode, 0) << "a killed copy leaves no lock behind: " << after.Output;
}

TEST_F(FrontEndRun, HeadlessSummaryCountsTheFramesRun) {
    const ChildRun run = Start(Game({"--headless", "--autoplay", "--scene", "Game", "--frames", "90"}));
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    EXPECT_NE(run.Output.find("Run: 90 frames, 1.50 s of game time, scene Game, level 1, counts"), std::string::npos)
        << run.Output;
}

// A broken game scene reached by playing (the splash, then the menu's Play, pressed by the bot)
// leaves nothing to show: the run names the scene and the reason and ends with exit code 1.
TEST_F(FrontEndRun, ABrokenGameSceneReachedFromTheSplashSaysWhyAndFails) {
    namespace fs = std::filesystem;
    const fs::path assets = folder.Path() / "assets";
    fs::copy(fs::path(ARCADE_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::ofstream(assets / "scenes/Game.scene.json", std::ios::trunc) << R"({"objects": [{"id": 1, "components": [)";
    const ChildRun run =
        Start({"--assets", assets.string(), "--data-dir", Data(), "--headless", "--autoplay", "--frames", "1200"});
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("scenes/Game.scene.json: (file): not valid JSON"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("The scene 'Game' could not be loaded"), std::string::npos) << run.Output;
}

TEST_F(FrontEndRun, HeadlessSummaryGivesTheLevelPlayedWhateverTheStoreHolds) {
    // A stored level of 2^31 - 1 overflowed when the summary added one; 10^9 was printed as it was.
    // The game plays its last level for either, and the summary says that one.
    for (const int32_t stored : {INT32_MAX, 1000000000, -7}) {
        {
            Engine::PreferenceStore prefs(std::filesystem::path(Data()) / "prefs.json");
            prefs.SetInt("Level", stored);
            prefs.Flush();
        }
        const ChildRun run = Start(Game({"--headless", "--scene", "Game", "--frames", "10"}));
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_NE(run.Output.find(", level 3, counts"), std::string::npos) << stored << "\n" << run.Output;
    }
}

// --audio-out: a fixed-step run's sound in a file, exactly the run's length, the same every time.
TEST_F(FrontEndRun, AudioOutWritesTheRunsSoundTheSameEachTime) {
    std::vector<std::vector<float>> takes;
    for (int take = 0; take < 2; ++take) {
        const std::string wav = (folder.Path() / ("run" + std::to_string(take) + ".wav")).string();
        const std::string data = (folder.Path() / ("data" + std::to_string(take))).string();
        const ChildRun run =
            Start({"--assets", std::string(ARCADE_SOURCE_DIR) + "/assets", "--data-dir", data, "--headless",
                   "--autoplay", "--scene", "Game", "--frames", "300", "--audio-out", wav});
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        EXPECT_NE(run.Output.find("Sound written to " + wav + ": 5.00 s"), std::string::npos) << run.Output;
        auto clip = Engine::AudioClip::LoadWav("Run", wav);
        ASSERT_FALSE(clip->IsPlaceholder());
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frames(), 5u * 44100u) << "five seconds to the sample";
        takes.push_back(clip->Samples());
    }
    EXPECT_TRUE(takes[0] == takes[1]) << "two runs, two different sounds";
    float loudest = 0.0f;
    for (float s : takes[0]) loudest = std::max(loudest, std::fabs(s));
    EXPECT_GT(loudest, 0.05f) << "the music and the game are heard";
    EXPECT_LT(loudest, 1.0f);

    const ChildRun refused = Start(Game({"--headless", "--frames", "5", "--audio-out", "/no/such/folder/x.wav"}));
    EXPECT_EQ(refused.ExitCode, 1) << refused.Output;
    EXPECT_NE(refused.Output.find("--audio-out: cannot write"), std::string::npos) << refused.Output;
}

[[maybe_unused]] long PeakKilobytes(const std::string& output) {
    const size_t at = output.find("peak memory ");
    return at == std::string::npos ? -1 : std::atol(output.c_str() + at + 12);
}

TEST_F(FrontEndRun, ALongHeadlessRunCostsNoMoreMemoryThanAShortOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's quarantine holds freed memory: resident size says nothing here";
#else
    // Half a million frames of the small scene: 4 MB had every frame's time been kept.
    const ChildRun shortRun = Start(Small({"--headless", "--stats", "--frames", "5000"}));
    const ChildRun longRun = Start(Small({"--headless", "--stats", "--frames", "500000"}));
    ASSERT_EQ(shortRun.ExitCode, 0) << shortRun.Output;
    ASSERT_EQ(longRun.ExitCode, 0) << longRun.Output;
    const long before = PeakKilobytes(shortRun.Output), after = PeakKilobytes(longRun.Output);
    ASSERT_GT(before, 0) << shortRun.Output;
    ASSERT_GT(after, 0) << longRun.Output;
    EXPECT_LT(after - before, 1024) << "peak " << before << " KB after 5000 frames, " << after << " KB after 500000";
    EXPECT_NE(longRun.Output.find("frames 500000, frame time median"), std::string::npos) << longRun.Output;
    EXPECT_NE(longRun.Output.find(" ms per frame (all threads)"), std::string::npos) << longRun.Output;
#endif
}

}  // namespace
