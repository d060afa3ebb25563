// The feedback test scene in a real window under Xvfb. The driver shows a floating text by itself
// after half a second and a red screen flash after a second: a frame between them shows the
// progress bar and the text; the frame after the flash shows the red overlay with the text on top.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "ImageFiles.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
constexpr int Width = 540, Height = 960;

// The assets folder to run and the feedback scene's build index in it. When the shipped project
// does not list the scene, a copy of the content with the scene appended is made in `scratch`.
std::pair<fs::path, int> FeedbackProject(const fs::path& scratch) {
    const fs::path assets = fs::path(ARCADE_SOURCE_DIR) / "assets";
    nlohmann::json project;
    std::ifstream(assets / "project.json") >> project;
    int index = 0;
    for (const auto& s : project["scenes"]) {
        if (s.value("path", "") == "scenes/Feedback.scene.json") return {assets, index};
        ++index;
    }
    const fs::path copy = scratch / "assets";
    fs::copy(assets, copy, fs::copy_options::recursive);
    project["scenes"].push_back({{"name", "Feedback"}, {"path", "scenes/Feedback.scene.json"}});
    std::ofstream(copy / "project.json") << project.dump(2);
    return {copy, index};
}

struct Shot {
    std::vector<uint8_t> Png;
    std::string Log;
    std::array<int, 3> At(int x, int yFromTop) const {
        const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
        return {Png[i], Png[i + 1], Png[i + 2]};
    }
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F match) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += match(At(x, y)) ? 1 : 0;
        }
        return n;
    }
};

Shot RunScene(const fs::path& folder, const fs::path& assets, int scene, int frames) {
    Shot shot;
    const std::string png = (folder / ("feedback-" + std::to_string(frames) + ".png")).string();
    const std::string logPath = (folder / "log.txt").string();
    const std::string server = std::to_string(100 + (::getpid() + 200 + frames) % 800);
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + server +
                                " -s '-screen 0 800x1100x24' '" + std::string(ARCADE_EXECUTABLE) + "' --frames " +
                                std::to_string(frames) + " --size 540x960 --assets '" + assets.string() + "' --scene " +
                                std::to_string(scene) + " --screenshot '" + png + "' --data-dir '" +
                                (folder / "data").string() + "' > '" + logPath + "' 2>&1";
    const int code = std::system(command.c_str());
    std::ifstream in(logPath);
    shot.Log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int w = 0, h = 0;
    EXPECT_EQ(code, 0) << shot.Log;
    EXPECT_TRUE(Arcade::ReadPng(png, w, h, shot.Png)) << shot.Log;
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);
    if (w != Width || h != Height) shot.Png.assign(static_cast<size_t>(Width) * Height * 4, 0);
    return shot;
}

bool Orange(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 110 && p[1] < 190 && p[2] < 80; }

TEST(FeedbackScreenshot, ShowsABarAFloatingTextAndAFlash) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is missing: run scripts/install-deps.sh";
    Testing::TempFolder folder;
    const auto [assets, scene] = FeedbackProject(folder.Path());

    // 0.75 s in: the text is up, no flash yet.
    const Shot calm = RunScene(folder.Path(), assets, scene, 45);
    ASSERT_FALSE(calm.Png.empty());
    // The bar's green fill on the left part of the bar, its dark track on the right.
    EXPECT_GT(calm.Count(90, 672, 250, 698, [](auto p) { return p[1] > 160 && p[0] < 150 && p[2] < 60; }), 1500)
        << "progress bar fill";
    EXPECT_GT(calm.Count(290, 672, 370, 698, [](auto p) { return p[0] < 90 && p[1] < 90 && p[2] < 100; }), 800)
        << "the bar's empty track";
    EXPECT_GT(calm.Count(220, 440, 320, 520, Orange), 40) << "the orange floating text";
    // The sky is its own blue.
    EXPECT_GT(calm.Count(20, 120, 520, 330, [](auto p) { return p[2] > p[0] + 40; }), 90000);

    // Just after the flash: the whole screen under a red overlay, the text still on top of it.
    const Shot flash = RunScene(folder.Path(), assets, scene, 62);
    ASSERT_FALSE(flash.Png.empty());
    EXPECT_GT(flash.Count(20, 120, 520, 330, [](auto p) { return p[0] > p[2] + 40; }), 90000)
        << "red flash over the sky";
    EXPECT_GT(flash.Count(220, 440, 320, 520, Orange), 40) << "floating texts draw above the flash";
}

}  // namespace
