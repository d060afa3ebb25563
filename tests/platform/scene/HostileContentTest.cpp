// Content written to hurt: nesting across files, exponential fan-out, paths that leave the assets
// folder, special files, huge files and floods of bad entries. Each gives clear problems, leaves
// nothing behind, and never crashes, hangs or exhausts memory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string_view>
#include <tuple>

#include "HostileContent.h"
#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ContentChecks.h"
#include "support/BrowserBuild.h"

using namespace Engine;
using namespace SceneTest;

namespace {

namespace fs = std::filesystem;

// Loads or checks content written into the fixture's temporary assets folder and gives the tests
// the outcome together with the problem text. Load goes through the loader and Validate through
// the content check, so a test can hold the two against each other.
class HostileContent : public SceneFixture {
protected:
    // Loads into a new scene and returns the loader's verdict. After a failure it also checks that
    // the scene has no roots and the world no assets; that count covers the whole world, so assets
    // of an earlier load in the same test would fail it.
    bool Load(const std::string& file) {
        LogCapture quiet;
        Scene& scene = NewScene();
        const bool ok = loader.LoadScene(file, scene);
        if (!ok) {
            EXPECT_EQ(scene.RootCount(), 0u) << "a failed load leaves nothing";
            EXPECT_EQ(world.Assets().Count(), 0u) << "a failed load removes the assets it loaded";
        }
        return ok;
    }
    bool ProblemsMention(const std::string& text) const { return ProblemText().find(text) != std::string::npos; }

    // Runs the content check on files given relative to the assets folder and returns its result,
    // which the tests below expect to be 1 for a file with problems.
    int Validate(const std::vector<std::string>& files) {
        std::vector<std::string> paths;
        for (const auto& f : files) paths.push_back((folder.Path() / f).string());
        // Drops the report of an earlier call, so that searches and line counts in `out` see this
        // run alone.
        out.str("");
        return CheckContentFiles(paths, folder.Path().string(), false, out, types);
    }
    std::ostringstream out;
};

struct NestingCase {
    int Files;
    int Levels;
    bool Loads;
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.Files << " files of " << c.Levels << " levels"; }

class NestingAcrossFiles : public HostileContent, public ::testing::WithParamInterface<NestingCase> {};

// The depth limit counts every level of one load, whichever file it is in.
TEST_P(NestingAcrossFiles, DepthIsCountedOverEveryFileOfTheLoad) {
    const NestingCase c = GetParam();
    const std::string scene = Hostile::NestedAcrossFiles(folder.Path(), c.Files, c.Levels);
    EXPECT_EQ(Load(scene), c.Loads) << ProblemText();
    if (!c.Loads) {
        EXPECT_TRUE(ProblemsMention("objects nest deeper than 200 levels")) << ProblemText();
    }
}

// With the limit of 200 levels, 100 files of 199 stay under it singly but reach 19900 together, 40
// of 10 reach 400, and 3 of 60 make 180 and load.
INSTANTIATE_TEST_SUITE_P(Cases, NestingAcrossFiles,
                         ::testing::Values(NestingCase{100, 199, false}, NestingCase{40, 10, false},
                                           NestingCase{3, 60, true}),
                         [](const auto& c) {
                             return std::to_string(c.param.Files) + "x" + std::to_string(c.param.Levels);
                         });

TEST_F(HostileContent, FanOutStopsAtTheObjectLimitWithAClearProblem) {
    // The limits go in the order depth, objects, bytes. Unstopped, 26 templates would unfold to
    // 2^26 - 1 objects, over 67 million, so the load has to stop while it is still building.
    loader.SetLimits({200, 5000, 64u << 20});
    EXPECT_FALSE(Load(Hostile::FanOut(folder.Path(), 26)));
    EXPECT_TRUE(ProblemsMention("this load makes more than 5000 objects")) << ProblemText();
    const std::string text = ProblemText();
    size_t limitLines = 0;
    for (size_t at = text.find("more than 5000 objects"); at != std::string::npos;
         at = text.find("more than 5000 objects", at + 1)) {
        ++limitLines;
    }
    EXPECT_EQ(limitLines, 1u) << "reported once per load: " << text;

    // Within the limit the same shape loads in full (templates and the copy both count).
    Testing::TempFolder small;
    // FanOut writes the same file names for any count, so the smaller chain gets its own folder,
    // world and loader, apart from the failed load.
    World other;
    SceneLoader within(other, types, small.Path());
    within.SetLimits({200, 5000, 64u << 20});
    Scene& scene = other.CreateScene("Within");
    ASSERT_TRUE(within.LoadScene(Hostile::FanOut(small.Path(), 10), scene)) << within.Problems()[0].ToString();
    size_t objects = 0;
    std::vector<const SceneObject*> stack{scene.Roots()[0].get()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        ++objects;
        for (const auto& ch : o->Children()) stack.push_back(ch.get());
    }
    // A leaf is 1 object, and a level above holds itself plus two copies of the level below: 1, 3,
    // 7 and so on, which for 10 templates is 2^10 - 1 = 1023.
    EXPECT_EQ(objects, 1023u);
}

TEST_F(HostileContent, BytesReadByOneLoadAreBounded) {
    loader.SetLimits({200, 200000, 2048});
    // Eight files of 10 levels make 80 levels, well under the depth limit, and one file is around
    // 320 bytes. It is their sum of about 2.5 KB that passes the 2048.
    EXPECT_FALSE(Load(Hostile::NestedAcrossFiles(folder.Path(), 8, 10)));
    EXPECT_TRUE(ProblemsMention("would take this load past 2 KiB of content files")) << ProblemText();
}

TEST_F(HostileContent, ContentFileLargerThanTheLimitIsRefusedNamingTheLimit) {
    Write("scenes/Big.scene.json", R"({"objects": []})");
    // Resizing adds zero bytes without writing 16 MiB of text. One byte past the limit is the
    // smallest size to refuse.
    fs::resize_file(folder.Path() / "scenes/Big.scene.json", ContentFolder::MaxDocumentBytes + 1);
    EXPECT_FALSE(Load("scenes/Big.scene.json"));
    EXPECT_TRUE(ProblemsMention("is larger than the 16 MiB limit")) << ProblemText();
}

// ---- file paths inside content ----

struct PathCase {
    // Also becomes part of the test name, so it holds letters alone. The test compares it with
    // "Fifo" to know what to skip.
    const char* Name;
    // Prepares the folder and returns the path to write in the content.
    std::function<std::string(const fs::path& root)> Make;
    // Text that must appear in the loader's problem and again in the tool's report.
    const char* Reason;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.Name; }

const PathCase PathCases[] = {
    {"ClimbsOut", [](const fs::path&) { return std::string("../../../../etc/passwd"); }, "leaves the assets folder"},
    {"Absolute", [](const fs::path&) { return std::string("/dev/zero"); }, "is absolute"},
    {"LinkOutside",
     [](const fs::path& root) {
         fs::create_directories(root / "media");
         // The path as written stays in the folder; following the link is what shows where it
         // ends.
         fs::create_symlink("/etc/passwd", root / "media/passwd.png");
         return std::string("media/passwd.png");
     },
     "leads outside the assets folder"},
    {"LinkToDevice",
     [](const fs::path& root) {
         fs::create_directories(root / "media");
         // A read of this device has no end, so the refusal must come before reading. The expected
         // reason is the place the link leads to, not the kind of file.
         fs::create_symlink("/dev/zero", root / "media/zero.wav");
         return std::string("media/zero.wav");
     },
     "leads outside the assets folder"},
    {"Fifo",
     [](const fs::path& root) {
         fs::create_directories(root / "media");
         ::mkfifo((root / "media/pipe.wav").c_str(), 0600);
         // Opening a FIFO to read waits for a writer, and none comes here, so the kind of file has
         // to be checked before it is opened.
         return std::string("media/pipe.wav");
     },
     "is not a regular file (a FIFO)"},
    {"Folder",
     [](const fs::path& root) {
         fs::create_directories(root / "media/folder.png");
         return std::string("media/folder.png");
     },
     "is not a regular file (a folder)"},
    {"TooLarge",
     [](const fs::path& root) {
         Hostile::Write(root / "media/huge.wav", "RIFF");
         fs::resize_file(root / "media/huge.wav", ContentFolder::MaxMediaBytes + 1);
         return std::string("media/huge.wav");
     },
     "is larger than the 64 MiB limit"},
    {"Missing", [](const fs::path&) { return std::string("media/none.png"); }, "no such file"},
};

// Crosses the path cases with two asset types: 8 paths times Sprite and AudioClip give 16 tests,
// so both types must refuse a path for the same reason.
class MediaPath : public HostileContent, public ::testing::WithParamInterface<std::tuple<PathCase, const char*>> {};

TEST_P(MediaPath, IsRefusedWithTheReason) {
    const auto& [c, type] = GetParam();
    // Must come before the call to Make, which creates the FIFO.
    if (std::string_view(c.Name) == "Fifo") ARCADE_SKIP_IN_BROWSER_BUILD("its file system makes no FIFOs");
    const std::string asset = Hostile::MediaAsset(folder.Path(), "Bad", type, c.Make(folder.Path()));
    LogCapture quiet;
    EXPECT_EQ(loader.LoadAsset(asset), nullptr);
    ASSERT_EQ(loader.Problems().size(), 1u) << ProblemText();
    EXPECT_EQ(loader.Problems()[0].Path, "fields.Path");
    EXPECT_TRUE(ProblemsMention(c.Reason)) << ProblemText();
    EXPECT_EQ(world.Assets().Count(), 0u);

    // The tool reports the same as an error.
    EXPECT_EQ(Validate({asset}), 1);
    EXPECT_NE(out.str().find(c.Reason), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, MediaPath,
                         ::testing::Combine(::testing::ValuesIn(PathCases), ::testing::Values("Sprite", "AudioClip")),
                         [](const auto& c) {
                             return std::string(std::get<0>(c.param).Name) + "_" + std::get<1>(c.param);
                         });

TEST_F(HostileContent, MediaInsideTheFolderResolvesAndKeepsItsContentPath) {
    Write("media/icon.png", "not really a png");
    fs::create_directories(folder.Path() / "media/alias");
    fs::create_symlink(folder.Path() / "media/icon.png", folder.Path() / "media/alias/icon.png");
    // The second path runs through "." and ".." and then a link, and still ends at media/icon.png
    // inside the folder, so it is accepted.
    for (const std::string path : {"media/icon.png", "media/./alias/../alias/icon.png"}) {
        LogCapture quiet;
        const std::string file = Hostile::MediaAsset(folder.Path(), "Icon", "Sprite", path);
        // Both rounds write the same asset file name; a fresh world and loader keep the first
        // round's sprite out of the second.
        World w;
        SceneLoader l(w, types, folder.Path());
        auto* sprite = dynamic_cast<Sprite*>(l.LoadAsset(file));
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->SourcePath(), path) << "written back as the content wrote it";
        EXPECT_EQ(l.SaveAsset(*sprite)["fields"]["Path"], path);
    }
}

TEST_F(HostileContent, TemplateThroughALinkOutsideTheFolderIsRefused) {
    Testing::TempFolder outside;
    // A valid template, so that its location is what fails the load.
    Hostile::Write(outside.Path() / "Evil.template.json", R"({"root": {"name": "Evil"}})");
    fs::create_directories(folder.Path() / "templates");
    fs::create_symlink(outside.Path() / "Evil.template.json", folder.Path() / "templates/Evil.template.json");
    Write("scenes/S.scene.json", R"({"objects": [{"template": "templates/Evil.template.json"}]})");
    EXPECT_FALSE(Load("scenes/S.scene.json"));
    EXPECT_TRUE(ProblemsMention("leads outside the assets folder")) << ProblemText();
}

// Writing back (the authoring commands) cannot be led out of the folder either.
TEST_F(HostileContent, WritesThroughAFolderLinkedOutsideAreRefused) {
    Testing::TempFolder outside;
    fs::create_symlink(outside.Path(), folder.Path() / "linked");
    EXPECT_FALSE(loader.WriteFile("linked/Evil.template.json", Json::parse(R"({"root": {}})")));
    EXPECT_TRUE(ProblemsMention("leads outside the assets folder")) << ProblemText();
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_FALSE(loader.WriteFile("../Evil.template.json", Json::parse(R"({"root": {}})")));
    // Here the ".." stays within the folder, so the path is accepted and the file lands at its
    // top.
    EXPECT_TRUE(loader.WriteFile("inside/../Fine.template.json", Json::parse(R"({"root": {}})"))) << ProblemText();
    EXPECT_TRUE(fs::is_regular_file(folder.Path() / "Fine.template.json"));
}

TEST_F(HostileContent, SpecialFileNamedOnTheCommandLineDoesNotHangTheTool) {
    ARCADE_SKIP_IN_BROWSER_BUILD("its file system makes no FIFOs");
    fs::create_directories(folder.Path() / "scenes");
    ASSERT_EQ(::mkfifo((folder.Path() / "scenes/Pipe.scene.json").c_str(), 0600), 0);
    EXPECT_EQ(Validate({"scenes/Pipe.scene.json"}), 1);
    EXPECT_NE(out.str().find("not a regular file"), std::string::npos) << out.str();
}

// ---- floods and extremes ----

TEST_F(HostileContent, AFloodOfBadEntriesListsFiftyAndCountsTheRest) {
    const std::string scene = Hostile::ManyBadEntries(folder.Path(), 3000);
    EXPECT_FALSE(Load(scene));
    // The count covers all the problems, while the list stops at 50 and gains one closing line,
    // which gives 51 entries and 3000 - 50 = 2950 in the text.
    EXPECT_EQ(loader.ProblemCount(), 3000u);
    ASSERT_EQ(loader.Problems().size(), SceneLoader::MaxListedProblems + 1);
    EXPECT_EQ(loader.Problems().back().Reason, "... and 2950 more problems (only the first 50 are listed)");

    EXPECT_EQ(Validate({scene}), 1);
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 53) << "50 problems, the count, the file, the total";
    EXPECT_NE(text.find(": 3000 problems\n"), std::string::npos);

    // Past the problem limit the load stops reading: the work of a flood is bounded too.
    loader.SetLimits({200, 200000, 64u << 20, 100});
    EXPECT_FALSE(Load(scene));
    // 100 problems plus the one that says reading stopped. The 3000 of the earlier load are gone,
    // as a new load starts its count afresh.
    EXPECT_EQ(loader.ProblemCount(), 101u);
    EXPECT_TRUE(ProblemsMention("stopped reading after 100 problems")) << ProblemText();
}

TEST_F(HostileContent, HugeListsLoadAndNumbersBeyondAnyTypeAreRefused) {
    // Writes Overflow.scene.json too, which is loaded further down.
    const std::string huge = Hostile::HugeArray(folder.Path(), 200000);
    Scene& scene = NewScene("Huge");
    ASSERT_TRUE(loader.LoadScene(huge, scene)) << ProblemText();
    EXPECT_EQ(scene.Roots()[0]->GetComponent<Probe>()->Ints.size(), 200000u);
    // 1e999 is beyond the range of a double, so the parser turns down the whole text and no field
    // gets to report it.
    EXPECT_FALSE(Load("scenes/Overflow.scene.json"));
    EXPECT_TRUE(ProblemsMention("unreadable JSON")) << ProblemText();

    // Values nested far deeper than any content needs are refused before parsing (parsing them
    // overflowed the stack); below the limit a wrong value is an ordinary problem.
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    Write("scenes/Deep.scene.json", R"({"objects": [{"name": )" + nested(200000) + "}]}");
    EXPECT_FALSE(Load("scenes/Deep.scene.json"));
    EXPECT_TRUE(ProblemsMention("values nest deeper than 1000 levels of lists and objects")) << ProblemText();
    // The tag's 990 lists sit inside 3 outer levels, 993 in total and under 1000, so the text is
    // parsed and the field's own type check answers. The brackets in the name are part of a string
    // and add no depth.
    Write("scenes/Deep.scene.json", R"({"objects": [{"name": "[[[ in a string", "tag": )" + nested(990) + "}]}");
    EXPECT_FALSE(Load("scenes/Deep.scene.json"));
    EXPECT_TRUE(ProblemsMention("objects[0].tag: expected a string, got a list")) << ProblemText();
}

}  // namespace
