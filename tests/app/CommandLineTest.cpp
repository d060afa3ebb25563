#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"

using namespace Arcade;

namespace {

bool Parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "arcade");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(CommandLine, ReadsEveryOption) {
    Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--frames", "300", "--screenshot", "out.png", "--data-dir", "/tmp/x", "--seed", "42", "--size",
                       "320x480", "--no-vsync", "--fixed-step", "--stats", "--font", "f.ttf"},
                      o, error))
        << error;
    EXPECT_EQ(o.Frames, 300);
    EXPECT_EQ(o.Screenshot, "out.png");
    EXPECT_EQ(o.DataDir, "/tmp/x");
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_TRUE(o.SeedGiven);
    EXPECT_EQ(o.Width, 320);
    EXPECT_EQ(o.Height, 480);
    EXPECT_FALSE(o.VSync);
    EXPECT_TRUE(o.FixedStep);
    EXPECT_TRUE(o.Stats);
    EXPECT_EQ(o.FontPath, "f.ttf");
    EXPECT_FALSE(o.Headless);
}

TEST(CommandLine, RefusesBadInputWithAMessage) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--seed", "1.5"}, {"--size", "100"},
        {"--size", "10x10"}, {"--bogus"}, {"--headless", "--screenshot", "a.png"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--help", "--headless", "--frames", "--screenshot", "--data-dir", "--seed", "--size",
                               "--no-vsync", "--fixed-step", "--stats", "--font"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
