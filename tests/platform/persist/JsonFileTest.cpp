/*
 * Tests the JSON file layer on real files in a temporary folder. A write goes to a temp file
 * beside the target and is then renamed over it, so a reader finds the old document or the new
 * one, not a mixture. A read hands the parsed document to a callback, whose empty string accepts
 * it and whose other text refuses it; what cannot be accepted is moved aside under a new name and
 * logged. The fixture captures the log from before each test body, so silence can be checked as
 * well as errors.
 */
#include "platform/persist/JsonFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "StoreFiles.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using nlohmann::json;
using PersistTesting::ReadAll;
using PersistTesting::WriteAll;
namespace JsonFile = Engine::JsonFile;

// Returned as a set because directory iteration has no fixed order.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Removes the test hook however the test ends.
struct HookGuard {
    // The hook is process-wide and gets the temp file's path just before the rename; returning
    // false ends the write there. An empty function takes it off again.
    explicit HookGuard(JsonFile::BeforeRenameHook hook) { JsonFile::SetBeforeRenameHookForTests(std::move(hook)); }
    ~HookGuard() { JsonFile::SetBeforeRenameHookForTests({}); }
};

class JsonFileTest : public ::testing::Test {
protected:
    // Declared before the file path, which is built from it; members are initialised in this
    // order.
    Testing::TempFolder _folder;
    fs::path _file = _folder.Path() / "data.json";
    LogCapture _log;

    // Reads the file and returns the accepted document (null when nothing was accepted).
    json ReadBack(JsonFile::ReadStatus* status = nullptr) {
        // Stays null unless the callback runs, so a missing or unparsable file shows up as null in
        // the comparisons.
        json seen;
        const auto result = JsonFile::Read(_file, [&](const json& document) {
            seen = document;
            return std::string();
        });
        if (status != nullptr) *status = result.Status;
        return seen;
    }
};

TEST_F(JsonFileTest, WriteThenReadLeavesOnlyTheTarget) {
    const json document = {{"version", 1}, {"name", "Brindle"}};
    const auto result = JsonFile::Write(_file, document);
    ASSERT_TRUE(result.Ok) << result.Error;

    JsonFile::ReadStatus status{};
    EXPECT_EQ(ReadBack(&status), document);
    EXPECT_EQ(status, JsonFile::ReadStatus::Loaded);
    EXPECT_EQ(Names(_folder.Path()), std::set<std::string>{"data.json"});  // no temp file left over
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(JsonFileTest, WriteReplacesAndCreatesMissingFolders) {
    // Neither folder exists yet, so the first write has to make both; the second then finds the
    // file in place and replaces it.
    _file = _folder.Path() / "a" / "b" / "data.json";
    ASSERT_TRUE(JsonFile::Write(_file, json{{"n", 1}}).Ok);
    ASSERT_TRUE(JsonFile::Write(_file, json{{"n", 2}}).Ok);
    EXPECT_EQ(ReadBack(), (json{{"n", 2}}));
}

TEST_F(JsonFileTest, MissingFileIsEmptyWithoutError) {
    bool called = false;
    // The callback is not run for a missing file, so a caller can tell "nothing there" from an
    // empty document by the status.
    const auto result = JsonFile::Read(_file, [&](const json&) {
        called = true;
        return std::string();
    });
    EXPECT_EQ(result.Status, JsonFile::ReadStatus::Missing);
    EXPECT_FALSE(called);
    EXPECT_TRUE(_log.Lines().empty());
    EXPECT_TRUE(Names(_folder.Path()).empty());
}

TEST_F(JsonFileTest, CrashBeforeRenameKeepsLastCompleteFile) {
    ASSERT_TRUE(JsonFile::Write(_file, json{{"level", 3}}).Ok);
    const std::string before = ReadAll(_file);

    fs::path temp;
    {
        // Returning false stands in for a crash at the worst moment: the new content is written in
        // full but not yet in place.
        HookGuard crash([&](const fs::path& tempFile) {
            temp = tempFile;
            return false;
        });
        EXPECT_FALSE(JsonFile::Write(_file, json{{"level", 4}}).Ok);
    }
    // The temp file was complete and sits next to the target; the target is untouched.
    ASSERT_FALSE(temp.empty());
    // A rename replaces the target in one step only within one file system, hence the same folder.
    EXPECT_EQ(temp.parent_path(), _file.parent_path());
    EXPECT_EQ(json::parse(ReadAll(temp)), (json{{"level", 4}}));
    EXPECT_EQ(ReadAll(_file), before);
    EXPECT_EQ(ReadBack(), (json{{"level", 3}}));

    // The leftover does not get in the way of the next write.
    ASSERT_TRUE(JsonFile::Write(_file, json{{"level", 5}}).Ok);
    EXPECT_EQ(ReadBack(), (json{{"level", 5}}));
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(JsonFileTest, RefusedDocumentIsKeptAsideWithReason) {
    const std::string bytes = R"({"version": 7})";
    WriteAll(_file, bytes);
    const auto result = JsonFile::Read(_file, [](const json&) { return std::string("version 7 is too new"); });

    EXPECT_EQ(result.Status, JsonFile::ReadStatus::Damaged);
    ASSERT_FALSE(result.KeptAsideAs.empty());
    // The file is moved and not copied, so the next read finds it missing and does not report it
    // again.
    EXPECT_FALSE(fs::exists(_file));
    EXPECT_EQ(ReadAll(result.KeptAsideAs), bytes);
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(_log.Contains("version 7 is too new"));
    EXPECT_TRUE(_log.Contains(_file.string()));
    EXPECT_TRUE(_log.Contains(result.KeptAsideAs.filename().string()));
}

// Anything but a regular file at the path counts as damage. The rename takes the whole folder, so
// its contents survive too.
TEST_F(JsonFileTest, FolderInPlaceOfFileIsKeptAside) {
    fs::create_directory(_file);
    WriteAll(_file / "inside", "x");
    const auto result = JsonFile::Read(_file, [](const json&) { return std::string(); });
    EXPECT_EQ(result.Status, JsonFile::ReadStatus::Damaged);
    EXPECT_EQ(ReadAll(result.KeptAsideAs / "inside"), "x");
    EXPECT_TRUE(_log.Contains("not a regular file"));
}

TEST_F(JsonFileTest, DeeplyNestedInputIsRejectedNotACrash) {
    // A million open brackets would exhaust the stack of a parser that called itself once per
    // level.
    WriteAll(_file, std::string(1'000'000, '['));
    const auto result = JsonFile::Read(_file, [](const json&) { return std::string(); });
    EXPECT_EQ(result.Status, JsonFile::ReadStatus::Damaged);
    EXPECT_EQ(_log.Count(LogLevel::Error), 1);
}

TEST_F(JsonFileTest, MoveAsideNeverReplacesAnEarlierKeptFile) {
    // The same second is used for all three, so the time stamps in the names are equal and the
    // clash is certain. The first name is free as it is, the second file gets "-2" and the third
    // "-3".
    const std::time_t when = 1'700'000'000;
    std::string error;
    WriteAll(_file, "first");
    const fs::path first = JsonFile::MoveAside(_file, when, error);
    WriteAll(_file, "second");
    const fs::path second = JsonFile::MoveAside(_file, when, error);
    WriteAll(_file, "third");
    const fs::path third = JsonFile::MoveAside(_file, when, error);

    ASSERT_FALSE(first.empty()) << error;
    const std::string stem = first.filename().string();
    EXPECT_TRUE(std::regex_match(stem, std::regex(R"(data\.json\.corrupt-\d{8}-\d{6})"))) << stem;
    EXPECT_EQ(second.filename().string(), stem + "-2");
    EXPECT_EQ(third.filename().string(), stem + "-3");
    EXPECT_EQ(ReadAll(first), "first");
    EXPECT_EQ(ReadAll(second), "second");
    EXPECT_EQ(ReadAll(third), "third");
}

}  // namespace

namespace {

// The mask drops the file type and keeps the permission bits along with setuid, setgid and sticky.
// The struct starts zeroed, so a failed stat gives mode 0.
mode_t ModeOf(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

TEST_F(JsonFileTest, AReplacedFileKeepsItsModeAndANewOneGetsTheUsualMode) {
    // The temp file is private to the writer; what lands is not: a 0644 file stayed 0644 before
    // atomic writes came in, and must still.
    for (const mode_t mode : {mode_t{0644}, mode_t{0640}, mode_t{0600}}) {
        // Makes sure there is a file to change the mode of. The second write then puts a different
        // file under the name, so the mode has to be carried over from the old one.
        ASSERT_TRUE(JsonFile::Write(_file, json{{"n", 1}}).Ok);
        ASSERT_EQ(::chmod(_file.c_str(), mode), 0);
        ASSERT_TRUE(JsonFile::Write(_file, json{{"n", 2}}).Ok);
        EXPECT_EQ(ModeOf(_file), mode) << std::oct << mode;
    }
    // The mode a file the process creates gets, read off one made the plain way (umask() is not
    // the mask the browser build's file system applies).
    const fs::path plain = _folder.Path() / "plain";
    // Asks for 0666 and lets the process's mask take bits away: with a mask of 022 the file gets
    // 0644, and the new JSON file must match it.
    const int made = ::open(plain.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
    ASSERT_GE(made, 0);
    ::close(made);
    const fs::path fresh = _folder.Path() / "new.json";
    ASSERT_TRUE(JsonFile::WriteAtomically(fresh, "{}\n").Ok);
    EXPECT_EQ(ModeOf(fresh), ModeOf(plain)) << "as any file the process creates";
    EXPECT_EQ(ModeOf(fresh) & 0600, 0600u) << "its owner reads and writes it";
}

}  // namespace
