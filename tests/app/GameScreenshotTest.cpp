// The shipped game scene in a real window under Xvfb: after the autoplay's first touch the camera
// is in the game view; the screenshot shows the character and the heads-up counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "ImageFiles.h"
#include "support/TestWorld.h"

namespace {

constexpr int Width = 540, Height = 960;

TEST(GameScreenshot, ShowsTheCharacterAndTheCounters) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is missing: run scripts/install-deps.sh";
    Testing::TempFolder folder;
    const std::string shot = (folder.Path() / "game.png").string();
    const std::string logPath = (folder.Path() / "log.txt").string();
    const std::string server = std::to_string(100 + (::getpid() + 400) % 800);
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + server +
                                " -s '-screen 0 800x1100x24' '" + std::string(ARCADE_EXECUTABLE) +
                                "' --autoplay --frames 150 --fps 0 --size 540x960 --assets '" + ARCADE_SOURCE_DIR +
                                "/assets' --screenshot '" + shot + "' --data-dir '" +
                                (folder.Path() / "data").string() + "' > '" + logPath + "' 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream in(logPath);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    std::vector<uint8_t> png;
    ASSERT_EQ(code, 0) << log;
    ASSERT_TRUE(Arcade::ReadPng(shot, w, h, png)) << log;
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);
    auto pixel = [&](int x, int yFromTop) {
        const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{png[i], png[i + 1], png[i + 2]};
    };

    // The character's blue shirt, somewhere in the middle of the view (sky and grass are not this blue).
    int body = 0;
    long sumX = 0, sumY = 0;
    for (int y = Height / 5; y < Height * 4 / 5; ++y) {
        for (int x = Width / 5; x < Width * 4 / 5; ++x) {
            const auto p = pixel(x, y);
            if (p[0] < 120 && p[2] > 140 && p[2] - p[1] > 50 && p[2] - p[0] > 90) {
                ++body;
                sumX += x;
                sumY += y;
            }
        }
    }
    ASSERT_GT(body, 100) << "character pixels in view";

    // Its shadow: the same frame drawn without the shadow map is lighter near the character, by a
    // lot where the shadow is full and by a little along its soft edge.
    const std::string plain = (folder.Path() / "plain.png").string();
    const std::string again = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " +
                              std::to_string(100 + (::getpid() + 401) % 800) + " -s '-screen 0 800x1100x24' '" +
                              std::string(ARCADE_EXECUTABLE) +
                              "' --autoplay --frames 150 --fps 0 --size 540x960 --assets '" + ARCADE_SOURCE_DIR +
                              "/assets' --screenshot '" + plain + "' --no-shadows --data-dir '" +
                              (folder.Path() / "data2").string() + "' >> '" + logPath + "' 2>&1";
    ASSERT_EQ(std::system(again.c_str()), 0) << log;
    int pw = 0, ph = 0;
    std::vector<uint8_t> unshadowed;
    ASSERT_TRUE(Arcade::ReadPng(plain, pw, ph, unshadowed));
    ASSERT_EQ(pw, w);
    const int cx = static_cast<int>(sumX / body), cy = static_cast<int>(sumY / body);
    int full = 0, edge = 0;
    for (int y = std::max(cy - 80, 0); y < std::min(cy + 80, Height); ++y) {
        for (int x = std::max(cx - 80, 0); x < std::min(cx + 80, Width); ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 1;
            const double ratio = (png[i] + 1.0) / (unshadowed[i] + 1.0);
            if (ratio < 0.8)
                ++full;
            else if (ratio < 0.97)
                ++edge;
        }
    }
    EXPECT_GT(full, 80) << "the character's shadow on the grass";
    EXPECT_GT(edge, 10) << "a soft shadow edge";

    // The first counter at the top left: a dark box holding a light "0".
    int light = 0, dark = 0;
    for (int y = 16; y < 56; ++y) {
        for (int x = 14; x < 108; ++x) {
            const auto p = pixel(x, y);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
            if (p[0] + p[1] + p[2] < 3 * 110) ++dark;
        }
    }
    EXPECT_GT(light, 15) << "the count's glyph";
    EXPECT_GT(dark, 200) << "the counter's box";
}

}  // namespace

namespace {

// On a 1280x720 screen the default 540x960 window would stand off the top (the counters with it):
// it shrinks to fit, keeping the portrait aspect, and the picture is drawn at that size.
TEST(GameScreenshot, TheDefaultWindowFitsASmallScreen) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is missing: run scripts/install-deps.sh";
    Testing::TempFolder folder;
    const std::string shot = (folder.Path() / "fit.png").string();
    const std::string logPath = (folder.Path() / "log.txt").string();
    const std::string server = std::to_string(100 + (::getpid() + 200) % 800);
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + server +
                                " -s '-screen 0 1280x720x24' '" + std::string(ARCADE_EXECUTABLE) +
                                "' --frames 3 --fps 0 --assets '" + ARCADE_SOURCE_DIR + "/assets' --screenshot '" +
                                shot + "' --data-dir '" + (folder.Path() / "data").string() + "' > '" + logPath +
                                "' 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream in(logPath);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(code, 0) << log;
    int w = 0, h = 0;
    std::vector<uint8_t> png;
    ASSERT_TRUE(Arcade::ReadPng(shot, w, h, png)) << log;
    EXPECT_LE(h, 720 - 48) << log;
    EXPECT_GT(h, 600) << "shrunk no more than needed";
    EXPECT_NEAR(static_cast<double>(w) / h, 540.0 / 960.0, 0.005) << w << "x" << h;
}

}  // namespace
