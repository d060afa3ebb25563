// The feedback test scene in a real window under Xvfb. The driver shows a floating text by itself
// after half a second and a red screen flash after a second: a frame between them shows the
// progress bar and the text; the frame after the flash shows the red overlay with the text on top.
// And a floating text over a background of its own colour, readable by its outline alone.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// A copy of the shipped content in `scratch` with one more scene (`text` at scenes/NAME.scene.json)
// at the end of the build list; its build index.
int AddScene(const fs::path& scratch, const std::string& name, const std::string& text) {
    const fs::path copy = scratch / "assets";
    if (!fs::exists(copy)) fs::copy(fs::path(ARCADE_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
    nlohmann::json project;
    std::ifstream(copy / "project.json") >> project;
    const std::string path = "scenes/" + name + ".scene.json";
    std::ofstream(copy / path) << text;
    project["scenes"].push_back({{"name", name}, {"path", path}});
    std::ofstream(copy / "project.json") << project.dump(2);
    return static_cast<int>(project["scenes"].size()) - 1;
}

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

// The shipped floating text over a full-screen background of the text's own colour (a red "+1 Brick"
// over red tiles): its outline alone shows the letters. Along the rows through the text, strokes
// of the fill colour sit between outline pixels that differ from both fill and background; with
// the outline's alpha at 0 the same text cannot be seen at all.
TEST(FeedbackScreenshot, AFloatingTextOverItsOwnColourIsOutlined) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is missing: run scripts/install-deps.sh";
    Testing::TempFolder folder;
    const std::string red = "[0.8, 0.22, 0.18, 1]";
    auto sceneText = [&](const std::string& outlineAlpha) {
        return R"({"objects": [
  {"id": 1, "name": "Main Camera", "components": [{"type": "Camera", "fields": {"IsMain": true}}]},
  {"id": 2, "name": "UI", "components": [{"type": "RectTransform"},
      {"type": "Canvas", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0.5}}],
   "children": [
    {"id": 3, "name": "Tiles", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}},
        {"type": "Image", "fields": {"Color": )" +
               red + R"(, "RaycastTarget": false}}]},
    {"id": 4, "template": "templates/ui/FloatingText.template.json", "overrides": {"": {
        "RectTransform": {"AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "AnchoredPosition": [0, 0]},
        "Text": {"Text": "+1 Brick", "Color": )" +
               red + R"(, "OutlineColor": [0.08, 0.09, 0.12, )" + outlineAlpha + R"(]}}}}]}]})";
    };
    const int outlined = AddScene(folder.Path(), "OutlinedText", sceneText("0.85"));
    const int bare = AddScene(folder.Path(), "BareText", sceneText("0"));
    const fs::path assets = folder.Path() / "assets";
    const Shot shot = RunScene(folder.Path(), assets, outlined, 20);
    const Shot plain = RunScene(folder.Path(), assets, bare, 20);
    ASSERT_FALSE(shot.Png.empty());
    ASSERT_FALSE(plain.Png.empty());

    const std::array<int, 3> background = shot.At(20, 20);
    auto near = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 24;
    };
    auto outline = [&](const std::array<int, 3>& p) { return p[0] + p[1] + p[2] < 200; };
    ASSERT_GT(background[0], 150) << "the red background";
    EXPECT_TRUE(near(plain.At(20, 20), background));
    // The text sits in the middle of the 540 x 960 window: a box of 320 x 60 pixels round it.
    const int x0 = 110, x1 = 430, y0 = 450, y1 = 510;
    EXPECT_GT(shot.Count(x0, y0, x1, y1, outline), 300) << "outline pixels round the letters";
    EXPECT_EQ(shot.Count(0, 0, Width, y0 - 20, outline), 0) << "no outline away from the text";
    EXPECT_EQ(plain.Count(x0, y0, x1, y1, [&](auto p) { return !near(p, background); }), 0)
        << "without its outline the text is invisible over its own colour";
    // Strokes: fill-coloured pixels with outline pixels close on both sides (blends at the edges
    // between them are passed over), and the outline a ring round them rather than a dark block.
    int strokes = 0;
    for (int y = y0; y < y1; ++y) {
        int lastOutline = -1, fill = 0;
        for (int x = x0; x < x1; ++x) {
            const auto p = shot.At(x, y);
            if (outline(p)) {
                if (lastOutline >= 0 && fill >= 1 && x - lastOutline <= 18) ++strokes;
                lastOutline = x;
                fill = 0;
            } else if (near(p, background)) {
                ++fill;
            }
        }
    }
    EXPECT_LT(shot.Count(x0, y0, x1, y1, outline), (x1 - x0) * (y1 - y0) / 2);
    EXPECT_GT(strokes, 40) << "fill-coloured strokes framed by the outline";
}

}  // namespace
