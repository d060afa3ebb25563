// The real window under Xvfb (Mesa's software renderer): the front end renders the demo scene,
// writes a screenshot, and the pixels are checked against where the scene says things are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DemoScene.h"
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

class WindowScreenshot : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    int w = 0, h = 0;
    std::vector<uint8_t> png;  // top row first

    // (x, y) in engine screen pixels: origin bottom-left.
    Pixel At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, w - 1);
        const int py = std::clamp(h - 1 - static_cast<int>(y), 0, h - 1);
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4;
        return {png[i], png[i + 1], png[i + 2]};
    }
};

TEST_F(WindowScreenshot, DemoSceneRendersInARealWindow) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is missing: run scripts/install-deps.sh";
    const std::string shot = (folder.Path() / "shot.png").string();
    // Under the sanitizers the GL driver, D-Bus and the sanitizer runtime itself leave allocations at
    // exit that cannot be told apart from ours in the child (their stacks are cut short), so leak
    // checking is off for the child only; the rest of the sanitizer checks stay on.
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x1100x24' '" +
                                std::string(ARCADE_EXECUTABLE) + "' --frames 5 --size 540x960 --screenshot '" + shot +
                                "' --data-dir '" + (folder.Path() / "data").string() + "' > '" +
                                (folder.Path() / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the front end failed; see its log: " << command;
    ASSERT_TRUE(Arcade::ReadPng(shot, w, h, png));
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);

    // The same scene, headless, tells where things should be.
    Testing::TestWorld tw;
    InputFrame f;
    f.ScreenSize = {Width, Height};
    tw.Input().Push(f);
    Arcade::BuildDemoScene(tw.World(), tw.Scene());
    tw.Step();
    Camera* cam = Camera::Main(tw.World());
    ASSERT_NE(cam, nullptr);

    // Background: the main camera's clear colour at the top-left corner (sky).
    const Pixel sky = At(4, Height - 4);
    const Color bg = cam->BackgroundColor;
    EXPECT_NEAR(sky.r, bg.r * 255, 3);
    EXPECT_NEAR(sky.g, bg.g * 255, 3);
    EXPECT_NEAR(sky.b, bg.b * 255, 3);

    // The red box at its projected centre: lit, but clearly red.
    SceneObject* box = nullptr;
    for (const auto& o : tw.Scene().Roots()) {
        if (o->Name == Arcade::DemoRedBoxName) box = o.get();
    }
    ASSERT_NE(box, nullptr);
    const Vector3 centre = cam->WorldToScreenPoint(box->GetTransform().Position());
    const Pixel red = At(centre.x, centre.y);
    EXPECT_GT(red.r, 120);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);

    // The title text draws light glyphs over the dark panel: its rectangle is not empty.
    RectTransform* title = nullptr;
    tw.World().VisitObjects([&](SceneObject& o) {
        if (o.Name == Arcade::DemoTitleName) title = o.GetComponent<RectTransform>();
        return title == nullptr;
    });
    ASSERT_NE(title, nullptr);
    Vector3 corners[4];
    title->GetWorldCorners(corners);
    int light = 0, total = 0;
    for (float y = corners[0].y; y < corners[1].y; y += 1.0f) {
        for (float x = corners[0].x; x < corners[3].x; x += 1.0f) {
            const Pixel p = At(x, y);
            ++total;
            if (p.r > 180 && p.g > 180 && p.b > 180) ++light;
        }
    }
    ASSERT_GT(total, 1000);
    EXPECT_GT(light, total / 50) << light << " light pixels of " << total;
}

}  // namespace
