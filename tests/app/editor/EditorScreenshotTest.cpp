// The editor in a real window under Xvfb: the selected object shows its box and the move handles
// (the three axis colours) around where it stands on the screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "EditorTestSupport.h"
#include "ImageFiles.h"
#include "editor/EditorView.h"
#include "editor/TransformHandles.h"
#include "platform/render/Camera.h"

using namespace Arcade;
using namespace Engine;

namespace {

// Must agree with the --size in the command below, or the place worked out headless would not fit
// the picture.
constexpr int Width = 540, Height = 960;

// Where the editor shows the player once it is selected and framed: the same framing, headless.
Vector2 PlayerOnScreen(std::string& problem) {
    Testing::EditorBench bench;
    // The bench has no editor when the project could not be installed. The reason goes out through
    // problem because a gtest ASSERT cannot be used in a function that returns a value.
    if (!bench.Editor) {
        problem = "no project";
        return {};
    }
    bench.W().GetInput().SetScreenSize({static_cast<float>(Width), static_cast<float>(Height)});
    SceneEditor& ed = bench.Ed();
    if (!ed.Open("scenes/Game.scene.json")) {
        problem = ed.Message();
        return {};
    }
    SceneObject* player = bench.Named("Player");
    ed.Select(player);
    const float w = static_cast<float>(Width), h = static_cast<float>(Height);
    // Points and pixels are given as equal, a 1x display. The framing is shifted before
    // FrameSelection places the camera, and only then is the player's position projected.
    EditorView::ShiftFraming(ed, {.PointsWidth = w, .PointsHeight = h, .PixelsWidth = w, .PixelsHeight = h});
    ed.FrameSelection();
    const Vector3 p = ed.ViewCamera()->WorldToScreenPoint(player->GetTransform().Position());
    return {p.x, static_cast<float>(Height) - p.y};  // from the top, as the picture's rows run
}

}  // namespace

TEST(EditorScreenshot, TheSelectedObjectShowsItsBoxAndHandles) {
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is missing: run scripts/install-deps.sh";
    std::string problem;
    const Vector2 at = PlayerOnScreen(problem);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_GT(at.x, 0.0f);
    ASSERT_LT(at.x, static_cast<float>(Width));

    Testing::TempFolder folder;
    const std::string shot = (folder.Path() / "editor.png").string();
    const std::string logPath = (folder.Path() / "log.txt").string();
    // Display numbers run from 100 to 899. The added 470 moves the start of the search: process
    // 1000 gives 1470 % 800 = 670, so display 770.
    const std::string server = std::to_string(100 + (::getpid() + 470) % 800);
    const std::string command = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -n " + server +
                                " -s '-screen 0 800x1100x24' '" + std::string(ARCADE_EXECUTABLE) +
                                "' --edit scenes/Game.scene.json --select Player --frames 4 --fps 0 --size 540x960 "
                                "--assets '" +
                                ARCADE_SOURCE_DIR + "/assets' --screenshot '" + shot + "' --data-dir '" +
                                (folder.Path() / "data").string() + "' > '" + logPath + "' 2>&1";
    // system returns once the child has ended, so the log and the screenshot are finished when
    // they are read below.
    const int code = std::system(command.c_str());
    std::ifstream in(logPath);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(code, 0) << log;
    int w = 0, h = 0;
    std::vector<uint8_t> png;
    ASSERT_TRUE(ReadPng(shot, w, h, png)) << log;
    ASSERT_EQ(w, Width);
    ASSERT_EQ(h, Height);

    // Pixels of each colour within a handle's reach of the player's place on the screen.
    const float reach = static_cast<float>(Height) * TransformHandles::ScreenFraction * 1.3f;
    auto count = [&](const Color& c) {
        int n = 0;
        // Adding 0.5 rounds to nearest. Plain truncation could turn 200 / 255 * 255 into 199.
        const int r = static_cast<int>(c.r * 255.0f + 0.5f), g = static_cast<int>(c.g * 255.0f + 0.5f),
                  b = static_cast<int>(c.b * 255.0f + 0.5f);
        // The square is clipped to the picture, so a player near an edge does not lead to reads
        // outside png.
        for (int y = std::max(0, static_cast<int>(at.y - reach)); y < std::min(h, static_cast<int>(at.y + reach));
             ++y) {
            for (int x = std::max(0, static_cast<int>(at.x - reach)); x < std::min(w, static_cast<int>(at.x + reach));
                 ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                // Each channel may be off by up to 23, so a tint of 200 accepts 177 to 223, which
                // leaves room for blended edges.
                if (std::abs(png[i] - r) < 24 && std::abs(png[i + 1] - g) < 24 && std::abs(png[i + 2] - b) < 24) ++n;
            }
        }
        return n;
    };
    // Each axis is counted on its own, so one missing handle fails even if the other two are
    // drawn.
    for (HandlePart axis : {HandlePart::X, HandlePart::Y, HandlePart::Z}) {
        EXPECT_GT(count(TransformHandles::TintOf(axis)), 40) << "axis " << static_cast<int>(axis) << "\n" << log;
    }
    EXPECT_GT(count(Color(1.0f, 200.0f / 255.0f, 40.0f / 255.0f)), 100) << "the selection's box";
}
