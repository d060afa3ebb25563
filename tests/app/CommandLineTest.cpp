/*
 * Checks how command-line arguments become an Options value, and how a wanted window size is
 * fitted to a display. The parser tests go through one helper that builds an argument vector, then
 * look at the filled Options or at the error text. They cover values given outright, defaults, and
 * settings that one option implies for another, such as a replay turning on headless mode. The
 * window test is separate and runs a table of sizes through FitWindowSize.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"
#include "GlWindow.h"

using namespace Arcade;

namespace {

// Takes the vector by value, so the program name can be put in front without changing the caller's
// list. The pointers must outlive the call, which string literals do.
bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    // Stands in for argv[0], so an empty list still reaches the parser as one argument.
    args.insert(args.begin(), "arcade");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(CommandLine, ReadsEveryOption) {
    Options o;
    std::string error;
    // Options with values are mixed with bare flags, so a flag that swallowed its neighbour, or a
    // value left unread, would upset the options after it.
    ASSERT_TRUE(
        Parse({"--frames", "300",       "--screenshot", "out.png",      "--data-dir", "/tmp/x", "--seed", "42",
               "--size",   "320x480",   "--no-vsync",   "--fixed-step", "--stats",    "--font", "f.ttf",  "--fps",
               "0",        "--overlay", "--scene",      "Menu"},
              o, error))
        << error;
    EXPECT_EQ(o.Frames, 300);
    EXPECT_EQ(o.Screenshot, "out.png");
    EXPECT_EQ(o.DataDir, "/tmp/x");
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_TRUE(o.SeedGiven);
    EXPECT_EQ(o.Width, 320);
    EXPECT_EQ(o.Height, 480);
    EXPECT_TRUE(o.SizeGiven);
    EXPECT_FALSE(o.VSync);
    EXPECT_TRUE(o.FixedStep);
    EXPECT_TRUE(o.Stats);
    EXPECT_EQ(o.FontPath, "f.ttf");
    // Zero is a legal rate and differs from -1, the value left when --fps is absent. Typing -1 is
    // refused.
    EXPECT_EQ(o.Fps, 0);
    EXPECT_TRUE(o.Overlay);
    EXPECT_EQ(o.Scene, "Menu");
    EXPECT_FALSE(o.Headless);
}

TEST(CommandLine, DefaultsOpenTheSplashCappedAndFittedToTheDisplay) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error)) << error;
    EXPECT_EQ(o.Scene, "Splash");  // which opens the game
    EXPECT_EQ(o.Fps, -1) << "the game's own target, else 60";
    EXPECT_FALSE(o.SizeGiven);
    // -1 marks that no frame count was asked for; 0 can't serve, since --frames 0 is itself an
    // input the parser tells apart.
    EXPECT_EQ(o.Frames, -1);
}

TEST(CommandLine, TheEditorsOptions) {
    Options edit;
    std::string error;
    ASSERT_TRUE(Parse({"--edit", "templates/levels/GameLevel1.template.json", "--select", "Sawmill"}, edit, error))
        << error;
    EXPECT_EQ(edit.Edit, "templates/levels/GameLevel1.template.json");
    EXPECT_EQ(edit.Select, "Sawmill");
    EXPECT_FALSE(edit.Headless);
}

TEST(CommandLine, TheLookAndTheTapeOptions) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--msaa", "2", "--no-shadows", "--record", "run.rec"}, o, error)) << error;
    EXPECT_EQ(o.Msaa, 2);
    // The flag separates an explicit choice from the default of 4, which the level alone could not
    // do.
    EXPECT_TRUE(o.MsaaGiven);
    EXPECT_FALSE(o.Shadows);
    EXPECT_EQ(o.Record, "run.rec");
    EXPECT_FALSE(o.Headless);
    EXPECT_TRUE(o.AudioOut.empty());
    Options heard;
    ASSERT_TRUE(Parse({"--audio-out", "run.wav"}, heard, error)) << error;
    EXPECT_EQ(heard.AudioOut, "run.wav");
    EXPECT_TRUE(heard.FixedStep) << "the same run writes the same sound";
    // Each parse gets its own Options, so a flag set by an earlier command line cannot satisfy a
    // later check.
    Options r;
    ASSERT_TRUE(Parse({"--replay", "run.rec"}, r, error)) << error;
    EXPECT_TRUE(r.Headless) << "a replay runs headless unless a screenshot is wanted";
    Options shot;
    ASSERT_TRUE(Parse({"--replay", "run.rec", "--screenshot", "a.png"}, shot, error)) << error;
    // The screenshot wins over the replay's implied headless mode, because drawing a picture and
    // --headless exclude each other.
    EXPECT_FALSE(shot.Headless);
    Options plain;
    ASSERT_TRUE(Parse({}, plain, error)) << error;
    EXPECT_EQ(plain.Msaa, 4);
    EXPECT_FALSE(plain.MsaaGiven);
    EXPECT_TRUE(plain.Shadows);
}

TEST(CommandLine, AScreenshotWithoutFramesTakesTheDefaultFrame) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--screenshot", "a.png"}, o, error)) << error;
    EXPECT_EQ(o.Frames, ScreenshotDefaultFrames);
}

TEST(CommandLine, RefusesBadInputWithAMessage) {
    struct Bad {
        std::vector<const char*> Args;
        // A fragment that must occur somewhere in the error, so the rest of the wording may change
        // freely.
        const char* Says;
    };
    const std::vector<Bad> bad = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "--frames needs"},
        {{"--frames", "-3"}, "--frames needs"},
        {{"--seed", "1.5"}, "--seed needs"},
        {{"--size", "100"}, "--size needs"},
        {{"--size", "10x10"}, "--size needs"},
        {{"--fps", "-1"}, "--fps needs"},
        {{"--fps", "fast"}, "--fps needs"},
        {{"--scene", ""}, "--scene needs"},
        {{"--bogus"}, "Unknown option --bogus"},
        {{"-x"}, "Unknown option -x"},
        {{"Game.scene.json"}, "Unexpected argument 'Game.scene.json'"},
        {{"--headless", "--screenshot", "a.png"}, "cannot be combined with --headless"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--frames 0 draws none"},
        {{"--msaa", "3"}, "--msaa needs 1, 2, 4 or 8"},
        {{"--record"}, "needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--font", ""}, "--font needs a font file"},
        {{"--record", "a.rec", "--replay", "b.rec"}, "cannot be combined"},
        {{"--replay", "b.rec", "--autoplay"}, "cannot be combined with --autoplay"},
        {{"--audio-out"}, "needs a value"},
        {{"--audio-out", ""}, "--audio-out needs a file name"},
        {{"--edit"}, "needs a value"},
        {{"--edit", ""}, "--edit needs a scene or template file"},
        {{"--edit", "scenes/Game.scene.json", "--headless"}, "--edit needs a window"},
        {{"--edit", "scenes/Game.scene.json", "--record", "a.rec"}, "--edit needs a window"},
        {{"--select", "Player"}, "give --edit FILE too"},
    };
    for (const Bad& b : bad) {
        Options o;
        std::string error;
        // Parse works on its own copy, so Args[0] is still the first argument under test and names
        // the failing row.
        EXPECT_FALSE(Parse(b.Args, o, error)) << b.Args[0];
        EXPECT_NE(error.find(b.Says), std::string::npos) << b.Args[0] << ": " << error;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string usage = UsageText();
    // This list is kept by hand: a new option is checked against the help text only once it is
    // added here.
    for (const char* option : {"--help",    "--headless", "--frames",     "--screenshot", "--data-dir", "--seed",
                               "--size",    "--no-vsync", "--fixed-step", "--stats",      "--font",     "--fps",
                               "--overlay", "--scene",    "--assets",     "--autoplay",   "--msaa",     "--no-shadows",
                               "--record",  "--replay",   "--audio-out",  "--edit",       "--select"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST(WindowFit, ShrinksToTheUsableAreaKeepingTheAspect) {
    struct Case {
        WindowSize Wanted, Usable;
        WindowSize Expected;
    };
    // With 48 rows kept for the title bar, 1280x720 leaves a height of 672, and 672 * 540 / 960
    // gives a width of 378. In the 400-wide case the width is the limit: 400 * 960 / 540 is 711.1,
    // cut to 711.
    const Case cases[] = {
        {{540, 960}, {1280, 720}, {378, 672}},   // too tall: 720 - 48 of title bar room
        {{540, 960}, {1920, 1080}, {540, 960}},  // fits: unchanged, never enlarged
        {{540, 960}, {400, 1400}, {400, 711}},   // too narrow
        {{540, 960}, {0, 0}, {540, 960}},        // no usable area reported: as asked
        {{540, 960}, {1280, 40}, {540, 960}},    // nothing left after the title bar: as asked
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindowSize(c.Wanted, c.Usable, 48);
        EXPECT_EQ(got.Width, c.Expected.Width) << c.Usable.Width << "x" << c.Usable.Height;
        EXPECT_EQ(got.Height, c.Expected.Height) << c.Usable.Width << "x" << c.Usable.Height;
    }
}

}  // namespace
