// Recording a session and playing it back: the replay reaches the recorded state frame for frame
// (from the recorded stored values, not the player's saves), notices when input or state were
// changed, and turns damaged or foreign files away with exit code 2 and one clear line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "Replay.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "support/TestWorld.h"

using namespace Arcade;
using Testing::Start;

namespace {

// A file that cannot be opened gives an empty string rather than an error, so each test asserts on
// something it expects in the text before using it.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncating lets a case reuse a file name without keeping a tail of the longer text before it.
// The stream closes on return, so the child process started next reads the whole text.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

class ReplayRun : public ::testing::Test {
protected:
    Testing::TempFolder folder;
    // Only builds the path and creates nothing: a name not used before stands for a file or folder
    // that does not exist yet.
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    // Every run names its data folder explicitly, so a test decides which runs share saves and
    // which start without any.
    std::vector<std::string> Game(const std::string& data, std::vector<std::string> extra) const {
        std::vector<std::string> args = {"--assets", std::string(ARCADE_SOURCE_DIR) + "/assets", "--data-dir", data};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Records an autoplay run of the game scene into `name` from the data folder `data`.
    void Record(const std::string& name, const std::string& data, int frames) {
        // The seed is fixed and autoplay supplies the input, so no player is needed. A failed
        // ASSERT leaves only this helper, not the calling test, which is why the tests check the
        // recording's text again before they cut it up.
        const auto run = Start(Game(data, {"--headless", "--autoplay", "--scene", "Game", "--seed", "3", "--frames",
                                           std::to_string(frames), "--record", File(name)}));
        ASSERT_EQ(run.ExitCode, 0) << run.Output;
        ASSERT_NE(run.Output.find("Recorded " + std::to_string(frames) + " frames"), std::string::npos) << run.Output;
    }
};

}  // namespace

// The recording starts from a folder that already holds saves and is replayed over one that does
// not. If the replay took its values from the data folder instead of the file, the two runs would
// start from different state and the hashes would part.
TEST_F(ReplayRun, AReplayReachesTheRecordedStateEveryFrameFromTheRecordedStores) {
    // A player with progress: a first run leaves saves behind, the recording starts from them.
    const std::string data = File("data");
    const auto first = Start(Game(data, {"--headless", "--autoplay", "--scene", "Game", "--frames", "240"}));
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    Record("run.rec", data, 300);
    const std::string recorded = ReadText(File("run.rec"));
    // The leading newline ties the match to the start of a line, so the same word inside a quoted
    // name does not count.
    ASSERT_NE(recorded.find("\nstore "), std::string::npos) << "the recording keeps the stores it started from";

    // Played back with another (empty) data folder: the recorded stores stand in for the saves.
    const auto replay = Start(Game(File("elsewhere"), {"--replay", File("run.rec")}));
    EXPECT_EQ(replay.ExitCode, 0) << replay.Output;
    EXPECT_NE(replay.Output.find("Replay matches the recording: 300 frames"), std::string::npos) << replay.Output;
    EXPECT_FALSE(std::filesystem::exists(File("elsewhere") + "/save.json")) << "a replay writes no saves";

    // The final hash printed is the last frame's recorded one.
    const size_t last = recorded.rfind("\nf ");
    ASSERT_NE(last, std::string::npos);
    const std::string lastLine = recorded.substr(last + 1, recorded.find('\n', last + 1) - last - 1);
    // A frame line ends in its hash, 16 hex digits for 64 bits, so the last 16 characters are what
    // the replay must print.
    EXPECT_NE(replay.Output.find(lastLine.substr(lastLine.size() - 16)), std::string::npos) << replay.Output;
}

// Two edits to one good recording: one touches only a stored hash, the other the input itself. The
// first must be noticed on its own frame, the second once the different input has changed the
// state.
TEST_F(ReplayRun, ChangedInputOrStateIsCaughtAtTheFrameItShows) {
    Record("run.rec", File("data"), 200);
    std::vector<std::string> lines;
    {
        std::stringstream in(ReadText(File("run.rec")));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // The number of lines before the frames depends on how many stored values were recorded, so
    // the first frame line is searched for, not assumed. The check below also keeps the indexes
    // 100 and 120 used by the cases inside the file.
    size_t firstFrame = 0;
    while (firstFrame < lines.size() && lines[firstFrame].rfind("f ", 0) != 0) ++firstFrame;
    ASSERT_LT(firstFrame + 150, lines.size());

    struct Case {
        const char* What;
        size_t Frame;  // 0-based frame whose line is changed
        std::function<void(std::string&)> Change;
        // Zero means the exact frame is not pinned down, and only a lower bound is checked.
        size_t ExpectedFrame;  // 1-based frame the replay reports
    };
    // Swapping the last hex digit, '0' to '1' and anything else to '0', always gives a different
    // hash of the same length, so the line still parses. Index 120 is the 121st frame, hence the
    // expected 121.
    const std::vector<Case> cases = {
        {"a recorded hash", 120, [](std::string& l) { l.back() = l.back() == '0' ? '1' : '0'; }, 121},
        // The drag moves the pointer: let go of it on frame 100 and the player stops walking.
        {"the pointer let go", 100,
         [](std::string& l) {
             // The line is split at whitespace so that one word can be replaced: index 0 is the
             // "f" mark and index 2 the pointer's state. The recorded hash stays as it was, so the
             // mismatch has to come from replaying the changed input.
             std::vector<std::string> f;
             std::stringstream s(l);
             for (std::string x; s >> x;) f.push_back(x);
             f[2] = "4";  // released, not held
             l.clear();
             // The space goes before every word but the first, so the rebuilt line has no trailing
             // blank and still ends in its hash.
             for (size_t i = 0; i < f.size(); ++i) l += (i ? " " : "") + f[i];
         },
         0},
    };
    for (const Case& c : cases) {
        // Each case edits a fresh copy. Editing the shared lines would carry the changed hash into
        // the second case and make it fail for the wrong reason.
        std::vector<std::string> changed = lines;
        c.Change(changed[firstFrame + c.Frame]);
        std::string text;
        // getline dropped the line ends, so they are put back here.
        for (const std::string& l : changed) text += l + "\n";
        WriteText(File("changed.rec"), text);
        const auto replay = Start(Game(File("other"), {"--replay", File("changed.rec")}));
        // Exit code 3 means a readable recording that did not match, as opposed to 2 for a file
        // that was refused.
        EXPECT_EQ(replay.ExitCode, 3) << c.What << "\n" << replay.Output;
        const size_t at = replay.Output.find("Replay differs from the recording at frame ");
        ASSERT_NE(at, std::string::npos) << c.What << "\n" << replay.Output;
        // stoi stops at the first character that is not a digit, so whatever follows the frame
        // number does no harm.
        const int frame =
            std::stoi(replay.Output.substr(at + std::string("Replay differs from the recording at frame ").size()));
        if (c.ExpectedFrame) {
            EXPECT_EQ(frame, static_cast<int>(c.ExpectedFrame)) << c.What;
        } else {
            // Index 100 is frame 101 in the report's count, so "greater than 100" allows the
            // changed frame itself and any later one.
            EXPECT_GT(frame, static_cast<int>(c.Frame)) << c.What << ": nothing before the change differs";
        }
    }
}

TEST_F(ReplayRun, DamagedOrForeignFilesAreRefusedWithExitCodeTwo) {
    Record("good.rec", File("data"), 30);
    const std::string good = ReadText(File("good.rec"));
    // The end line is the last one, so cutting here leaves whole frames without their count.
    // Cutting 30 characters earlier also takes the newline, the 16 hash digits and 13 characters
    // before them, which leaves a broken frame line.
    const size_t end = good.rfind("end ");
    ASSERT_NE(end, std::string::npos);
    struct Case {
        const char* Name;
        std::string Text;  // empty: the file is not written
        const char* Message;
    };
    // Each text breaks one rule and names the message it must get, so a file refused for another
    // reason still fails the test. The binary text gives its length, 11, because building the
    // string from the literal alone would stop at the first zero byte.
    const std::vector<Case> cases = {
        {"missing.rec", "", "does not exist"},
        {"foreign.rec", "{\"objects\": []}\n", "is not a replay file"},
        {"binary.rec", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "is not a replay file"},
        {"cut.rec", good.substr(0, end), "is truncated"},
        {"halfline.rec", good.substr(0, end - 30) + "\n", "is damaged: line"},
        {"badnumber.rec", "brindle-replay 1\nseed x\n", "is damaged: line 2: the seed"},
        {"badjoystick.rec",
         "brindle-replay 1\nseed 1\nscene \"Game\"\nf 0x1p-6 1 0 0 5 0 100 100 - - 0000000000000000\nend 1\n",
         "outside -1..1"},
        {"badkeys.rec",
         "brindle-replay 1\nseed 1\nscene \"Game\"\nf 0x1p-6 1 0 0 0 0 100 100 99999 - 0000000000000000\nend 1\n",
         "unreadable keys"},
        {"count.rec", "brindle-replay 1\nseed 1\nscene \"Game\"\nend 4\n", "the end line counts 4 frames"},
        // One line of megabytes was held and split whole (a line of 200 MB took 4.4 GB).
        {"longline.rec", "brindle-replay 1\nseed 1\nscene \"" + std::string(3u << 20, 'a') + "\"\nend 0\n",
         "line 3: longer than the 1 MiB a line may be"},
        {"longfirst.rec", std::string(2u << 20, 'b') + "\n", "is not a replay file"},
        {"demo.rec", "brindle-replay 1\nseed 1\nscene \"\"\ndemo 1\nend 0\n", "recorded in the built-in demo scene"},
    };
    for (const Case& c : cases) {
        if (!c.Text.empty()) WriteText(File(c.Name), c.Text);
        // The replay is started for the missing file too: the refusal must come from the program,
        // not from the test's own setup.
        const auto run = Start(Game(File("other"), {"--replay", File(c.Name)}));
        EXPECT_EQ(run.ExitCode, 2) << c.Name << "\n" << run.Output;
        EXPECT_NE(run.Output.find(c.Message), std::string::npos) << c.Name << "\n" << run.Output;
    }
    // A folder where a file should be.
    std::filesystem::create_directories(File("folder.rec"));
    const auto run = Start(Game(File("other"), {"--replay", File("folder.rec")}));
    EXPECT_EQ(run.ExitCode, 2) << run.Output;
    EXPECT_NE(run.Output.find("is not a regular file"), std::string::npos) << run.Output;
}

TEST_F(ReplayRun, ARecordingIsWrittenToARegularFileOnlyNeverIntoAFifo) {
    // Opening a FIFO for writing waits for a reader for ever: the game hung before its first frame.
    ASSERT_EQ(::mkfifo(File("pipe.rec").c_str(), 0600), 0);
    std::filesystem::create_directories(File("folder.rec"));
    // Both paths exist already but neither is a regular file. The run must end with code 1, not
    // the 2 of a refused replay, and say which kind it found.
    for (const char* name : {"pipe.rec", "folder.rec"}) {
        const auto run = Start(Game(File("data"), {"--headless", "--frames", "5", "--record", File(name)}), {}, 60.0);
        EXPECT_EQ(run.ExitCode, 1) << name << "\n" << run.Output;
        EXPECT_NE(run.Output.find("Cannot write the recording to"), std::string::npos) << run.Output;
        EXPECT_NE(run.Output.find(std::string(name) == "pipe.rec" ? "it is a FIFO" : "it is a folder"),
                  std::string::npos)
            << run.Output;
    }
}

TEST(ReplayFile, AnEarlierBuildsRecordingOfTheContentStillReads) {
    // Earlier builds wrote a "demo 0" line (they could also record a scene built in code).
    Testing::TempFolder folder;
    const std::string path = (folder.Path() / "old.rec").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadRecording opens it.
    std::ofstream(path) << "brindle-replay 1\nseed 7\nscene \"Game\"\ndemo 0\nstore save d \"Balance_Money\" 5\n"
                           "f 0x1p-6 0 0 0 0 0 100 100 - - 0000000000000001\nend 1\n";
    Recording back;
    std::string error;
    ASSERT_TRUE(ReadRecording(path, back, error)) << error;
    EXPECT_EQ(back.Seed, 7u);
    EXPECT_EQ(back.Scene, "Game");
    EXPECT_EQ(back.Saves.size(), 1u);
    EXPECT_EQ(back.Frames.size(), 1u);
}

// Writes one header and one frame, reads them back and compares exactly, without starting the
// game. The values are picked to be hard on a text format: quotes, spaces and a backslash in
// strings, negative numbers and fractions with no exact binary form.
TEST(ReplayFile, StoredValuesOfEveryKindSurviveTheRoundTrip) {
    Testing::TempFolder folder;
    Engine::SaveStore saves{std::filesystem::path{}};
    Engine::PreferenceStore preferences{std::filesystem::path{}};
    saves.SaveInt("Count \"wood\"", -7);
    saves.SaveDouble("Balance_Money", 1234.5678901234);
    saves.SaveBool("Bought", true);
    preferences.SetInt("Level", 2);
    preferences.SetFloat("Volume", 0.3f);
    preferences.SetString("Name", "a b \"c\" \\ d");
    Recording header;
    header.Seed = 99;
    header.Scene = "My Scene";
    // Has to come after the values are set and before the writer opens, since the header handed to
    // Open carries the stored values into the file.
    CaptureStores(saves, preferences, header);
    const std::string path = (folder.Path() / "r.rec").string();
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, header, error)) << error;
    ReplayFrame frame;
    // 1/60 cannot be held exactly in binary and the checks below use plain equality, so a format
    // that rounded to a few decimals would fail here.
    frame.DeltaTime = 1.0f / 60.0f;
    frame.Input.PointerHeld = true;
    frame.Input.PointerPosition = {12.25f, 0.1f};
    frame.Input.Joystick = {-1.0f, 0.333f};
    frame.Input.Press(Engine::KeyCode::F1).Press(Engine::KeyCode::A);
    // The top bit is set, so the hash does not fit a signed 64-bit number and must be read back as
    // unsigned.
    frame.Hash = 0xFEDCBA9876543210ull;
    writer.Frame(frame);
    ASSERT_TRUE(writer.Close());

    Recording back;
    ASSERT_TRUE(ReadRecording(path, back, error)) << error;
    EXPECT_EQ(back.Seed, 99u);
    EXPECT_EQ(back.Scene, "My Scene");
    ASSERT_EQ(back.Frames.size(), 1u);
    EXPECT_EQ(back.Frames[0].DeltaTime, frame.DeltaTime);
    EXPECT_EQ(back.Frames[0].Input.PointerPosition, frame.Input.PointerPosition);
    EXPECT_EQ(back.Frames[0].Input.Joystick, frame.Input.Joystick);
    EXPECT_EQ(back.Frames[0].Input.KeysPressed, frame.Input.KeysPressed);
    EXPECT_TRUE(back.Frames[0].Input.PointerHeld);
    EXPECT_EQ(back.Frames[0].Hash, frame.Hash);

    // Fresh stores, so the equality below can only come from what RestoreStores put into them.
    Engine::SaveStore saves2{std::filesystem::path{}};
    Engine::PreferenceStore preferences2{std::filesystem::path{}};
    RestoreStores(back, saves2, preferences2);
    EXPECT_EQ(saves2.Values(), saves.Values());
    EXPECT_EQ(preferences2.Values(), preferences.Values());
}
