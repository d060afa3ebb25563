// The real window under Xvfb (Mesa's software renderer): the front end renders a small scene of
// the test content (tests/app/content), writes a screenshot, and the pixels are checked against
// where the scene says things are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "GameContent.h"
#include "ImageFiles.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

constexpr int Width = 540, Height = 960;

struct Pixel {
    int r, g, b;
};

// The test content's folder, and its scene laid out headless at the window's size, to know where
// things should be.
const std::string DemoContent = std::string(ARCADE_SOURCE_DIR) + "/tests/app/content";

struct DemoLayout {
    Arcade::GameContent content;  // outlives the world, as in the game
    Testing::TestWorld tw;
    Camera* cam = nullptr;
    SceneObject* box = nullptr;
    RectTransform* title = nullptr;
    bool loaded = false;

    DemoLayout() {
        InputFrame f;
        f.ScreenSize = {Width, Height};
        tw.Input().Push(f);
        loaded = content.Install(tw.World(), DemoContent, "Demo");
        tw.Step();
        cam = Camera::Main(tw.World());
        tw.World().VisitObjects([&](SceneObject& o) {
            if (o.Name == "RedBox") box = &o;
            if (o.Name == "Title") title = o.GetComponent<RectTransform>();
            return true;
        });
    }
};

class WindowScreenshot : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    int w = 0, h = 0;
    std::vector<uint8_t> png;  // top row first
    std::string log;

    void SetUp() override {
        ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
            << "xvfb-run is missing: run scripts/install-deps.sh";
    }

    // Runs the front end for five frames with extra options, then reads its screenshot.
    bool RunFrontEnd(const std::string& extra) {
        const std::string shot = (folder.Path() / "shot.png").string();
        const std::string logPath = (folder.Path() / "log.txt").string();
        // Under the sanitizers the GL driver, D-Bus and the sanitizer runtime itself leave allocations
        // at exit that cannot be told apart from ours in the child (their stacks are cut short), so
        // leak checking is off for the child only; the other sanitizer checks stay on.
        // ctest runs tests in parallel and two "xvfb-run -a" started together can pick the same
        // display: start the search at a number of our own.
        const std::string server = std::to_string(100 + ::getpid() % 800);
        const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + server +
                                    " -s '-screen 0 800x1100x24' '" + std::string(ARCADE_EXECUTABLE) + "' --assets '" +
                                    DemoContent + "' --scene Demo" +
                                    " --frames 5 --fps 0 --size 540x960 --screenshot '" + shot + "' --data-dir '" +
                                    (folder.Path() / "data").string() + "' " + extra + " > '" + logPath + "' 2>&1";
        const int code = std::system(command.c_str());
        std::ifstream in(logPath);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return code == 0 && Arcade::ReadPng(shot, w, h, png) && w == Width && h == Height;
    }

    // (x, y) in engine screen pixels: origin bottom-left.
    Pixel At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, w - 1);
        const int py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
        return {png[i], png[i + 1], png[i + 2]};
    }

    // Light pixels (text glyphs on the dark panel) in a UI element's rectangle, and all of them.
    std::pair<int, int> LightPixelsIn(const RectTransform& rect) const {
        Vector3 corners[4];
        rect.GetWorldCorners(corners);
        const Canvas* canvas = rect.Owner().GetComponentInParent<Canvas>(true);
        const Vector2 bottomLeft = canvas->WorldToScreen(corners[0]);
        const Vector2 topRight = canvas->WorldToScreen(corners[2]);
        int light = 0, total = 0;
        for (float y = bottomLeft.y; y < topRight.y; y += 1.0f) {
            for (float x = bottomLeft.x; x < topRight.x; x += 1.0f) {
                const Pixel p = At(x, y);
                ++total;
                if (p.r > 180 && p.g > 180 && p.b > 180) ++light;
            }
        }
        return {light, total};
    }
};

TEST_F(WindowScreenshot, ASceneRendersInARealWindow) {
    ASSERT_TRUE(RunFrontEnd("")) << "the front end failed:\n" << log;
    DemoLayout demo;
    ASSERT_TRUE(demo.loaded);
    ASSERT_NE(demo.cam, nullptr);
    ASSERT_NE(demo.box, nullptr);
    ASSERT_NE(demo.title, nullptr);

    // Background: the main camera's clear colour at the top-left corner (sky).
    const Pixel sky = At(4, Height - 4);
    const Color bg = demo.cam->BackgroundColor;
    EXPECT_NEAR(sky.r, bg.r * 255, 3);
    EXPECT_NEAR(sky.g, bg.g * 255, 3);
    EXPECT_NEAR(sky.b, bg.b * 255, 3);

    // The red box at its projected centre: lit, but clearly red.
    const Vector3 centre = demo.cam->WorldToScreenPoint(demo.box->GetTransform().Position());
    const Pixel red = At(centre.x, centre.y);
    EXPECT_GT(red.r, 120);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);

    // The title text draws light glyphs over the dark panel: its rectangle is not empty.
    const auto [light, total] = LightPixelsIn(*demo.title);
    ASSERT_GT(total, 1000);
    EXPECT_GT(light, total / 50) << light << " light pixels of " << total;
}

TEST_F(WindowScreenshot, MissingFontLogsOnceAndTextsStillShow) {
    ASSERT_TRUE(RunFrontEnd("--font /nonexistent/NoSuchFont.ttf")) << "the front end failed:\n" << log;
    size_t lines = 0;
    for (size_t at = log.find("NoSuchFont.ttf"); at != std::string::npos; at = log.find("NoSuchFont.ttf", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
    DemoLayout demo;
    ASSERT_NE(demo.title, nullptr);
    const auto [light, total] = LightPixelsIn(*demo.title);
    EXPECT_GT(light, total / 100) << "the built-in placeholder font still draws the text";
}

}  // namespace
