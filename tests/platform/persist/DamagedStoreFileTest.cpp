// Store files in every bad state a player's disk can hold: the store opens, logs one line, starts
// from defaults, loses nothing that was there (kept aside or left in place) and never hangs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "StoreFiles.h"
#include "platform/core/Log.h"
#include "platform/persist/JsonFile.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "support/BrowserBuild.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::SaveStore;
using PersistTesting::ReadAll;
using PersistTesting::WriteAll;

// Puts broken, odd or unreachable things where a store expects its JSON file, then checks what the
// store reports, what it leaves on disk and whether a later write lands. The parameterised suite
// covers damage that must be moved aside; the plain fixture covers links, leftover temp files,
// missing permissions and a full disk, where existing data must stay as it is. Opening a store
// already reads, cleans up and logs, so a test that counts those log lines starts its capture
// before the constructor. Permission tests run their body in a forked child when the process is
// root, and pass the outcome back as text.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Matches by prefix only, because what follows "corrupt-" is chosen by the store; rfind with
// position 0 tests just the start of the name.
int CountKeptAside(const fs::path& folder) {
    int n = 0;
    for (const auto& name : Names(folder)) n += name.rfind("save.json.corrupt-", 0) == 0 ? 1 : 0;
    return n;
}

const std::string Valid = R"({"version": 1, "int": {"coins": 7}, "double": {}, "bool": {}})";

struct DamageCase {
    const char* Name;
    // Creates the damage at the given path, where nothing exists yet. It runs inside the test
    // body, once the fixture's folder is there.
    std::function<void(const fs::path& file)> Make;
};

// GoogleTest finds this by argument lookup and prints the case name; without it, failures would
// show the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.Name; }

class DamagedStoreFile : public ::testing::TestWithParam<DamageCase> {
protected:
    // Must stay declared before _file, whose initialiser uses it: members are initialised in
    // declaration order.
    Testing::TempFolder _folder;
    fs::path _file = _folder.Path() / "save.json";
};

// Each of these is damage: kept aside under a new name, one error line, empty store, and the next
// write produces a good file again.
TEST_P(DamagedStoreFile, IsKeptAsideWithOneLineAndTheStoreStartsEmpty) {
    // Opening a FIFO for reading normally blocks until a writer appears, so this case also shows
    // that the store does not hang on one.
    if (std::string_view(GetParam().Name) == "Fifo") ARCADE_SKIP_IN_BROWSER_BUILD("its file system makes no FIFOs");
    GetParam().Make(_file);
    {
        LogCapture log;
        SaveStore store(_file);
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << GetParam().Name;
        EXPECT_EQ(CountKeptAside(_folder.Path()), 1) << GetParam().Name;
        std::error_code ec;
        // symlink_status looks at the link itself. A plain exists would follow it, and for the
        // device case would ask about /dev/zero instead.
        EXPECT_FALSE(fs::exists(fs::symlink_status(_file, ec))) << "the damaged file moved away";
        store.SaveInt("coins", 3);
        EXPECT_TRUE(store.Flush());
    }
    // The first store is closed by now, so the 3 can only come from the file.
    SaveStore again(_file);
    EXPECT_EQ(again.LoadInt("coins", 0), 3);
}

// Garbage passes its length, 12, because the bytes contain zeros that would end a plain C string
// early. 1e999 is valid JSON syntax but beyond the range of a double. /dev/zero never reaches an
// end, so a reader without a limit would not return.
const DamageCase DamageCases[] = {
    {"Truncated", [](const fs::path& f) { WriteAll(f, Valid.substr(0, Valid.size() / 2)); }},
    {"Garbage", [](const fs::path& f) { WriteAll(f, std::string("\x89PNG\r\n\x1a\n\0\0\xff\xfe", 12)); }},
    {"WrongTypes", [](const fs::path& f) { WriteAll(f, R"({"version": 1, "int": {"coins": "seven"}})"); }},
    {"NumberTooLarge", [](const fs::path& f) { WriteAll(f, R"({"version": 1, "int": {"coins": 1e999}})"); }},
    // Sparse: larger than the limit without writing 100 MB.
    {"LargerThanTheLimit",
     [](const fs::path& f) {
         // The file begins with valid text and is stretched to one byte over the limit, the
         // smallest size that must be refused.
         WriteAll(f, Valid);
         fs::resize_file(f, Engine::JsonFile::MaxFileSize + 1);
     }},
    {"Folder", [](const fs::path& f) { fs::create_directory(f); }},
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
    {"LinkToDevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
};
// The case name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreFile, ::testing::ValuesIn(DamageCases),
                         [](const auto& c) { return std::string(c.param.Name); });

class StoreFileTest : public ::testing::Test {
protected:
    Testing::TempFolder _folder;
    fs::path _file = _folder.Path() / "save.json";
};

TEST_F(StoreFileTest, LinkToAGoodFileIsReadAndTheLinkTargetIsNeverWritten) {
    const fs::path target = _folder.Path() / "real.json";
    WriteAll(target, Valid);
    fs::create_symlink(target, _file);
    {
        // Closes the store before the files are compared, so a write made on closing would be seen
        // as well.
        SaveStore store(_file);
        EXPECT_EQ(store.LoadInt("coins", 0), 7);
        store.SaveInt("coins", 8);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadAll(target), Valid) << "the write replaces the link, not what it points at";
    EXPECT_EQ(SaveStore(_file).LoadInt("coins", 0), 8);
}

// The link exists but its target does not. That counts as a first start, not as damage: defaults
// apply and no error is logged.
TEST_F(StoreFileTest, DanglingLinkIsNoFileYet) {
    fs::create_symlink(_folder.Path() / "nowhere.json", _file);
    LogCapture log;
    SaveStore store(_file);
    EXPECT_EQ(store.LoadInt("coins", 5), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Only the names a store's own writes make are removed; other files stay.
TEST_F(StoreFileTest, StaleTempFilesOfAKilledWriteAreRemovedOnOpen) {
    WriteAll(_file, Valid);
    // The names that go have exactly six letters or digits after "tmp-". Those that stay miss by
    // one detail each: five or eight characters, another store's name, a dot among the six, or no
    // "tmp-" at all.
    const std::vector<std::string> ours = {"save.json.tmp-a1B2c3", "save.json.tmp-ZZZZZZ"};
    const std::vector<std::string> others = {"save.json.tmp-short", "save.json.tmp-toolong1", "prefs.json.tmp-a1B2c3",
                                             "save.json.tmp-ab.c12", "save.json.bak"};
    for (const auto& n : ours) WriteAll(_folder.Path() / n, "{\"half");
    for (const auto& n : others) WriteAll(_folder.Path() / n, "keep");
    // This name fits the pattern, but it is a folder and must survive.
    fs::create_directory(_folder.Path() / "save.json.tmp-dir123");

    SaveStore store(_file);
    EXPECT_EQ(store.LoadInt("coins", 0), 7);
    for (const auto& n : ours) EXPECT_FALSE(fs::exists(_folder.Path() / n)) << n;
    for (const auto& n : others) EXPECT_EQ(ReadAll(_folder.Path() / n), "keep") << n;
    EXPECT_TRUE(fs::is_directory(_folder.Path() / "save.json.tmp-dir123"));
}

TEST_F(StoreFileTest, PreferenceStoreRemovesItsOwnTempFilesOnly) {
    const fs::path prefs = _folder.Path() / "prefs.json";
    WriteAll(_folder.Path() / "prefs.json.tmp-q9w8e7", "x");
    // Both files share one suffix, so only the store's own file name can decide which is removed.
    WriteAll(_folder.Path() / "save.json.tmp-q9w8e7", "x");
    Engine::PreferenceStore store(prefs);
    EXPECT_FALSE(fs::exists(_folder.Path() / "prefs.json.tmp-q9w8e7"));
    EXPECT_TRUE(fs::exists(_folder.Path() / "save.json.tmp-q9w8e7"));
}

// Permission checks do not apply to root: run the body as an unprivileged user in a child process.
// Returns the child's failure message ("" on success).
std::string AsOrdinaryUser(const fs::path& folder, const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    // The child gives up root and could otherwise not enter or write a folder that root created.
    fs::permissions(folder, fs::perms::all);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Stands as the result if either identity change below fails, so the body never runs as
        // root by mistake.
        std::string failure = "could not become an ordinary user";
        // The group goes first: once the user id has changed, the process may no longer change its
        // group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) failure = body();
        // Expectations recorded in the child would be lost with it, so bodies return text and the
        // parent does the checking. The child then leaves through _exit, which runs no destructors
        // and no further tests.
        const ssize_t written = ::write(pipeFds[1], failure.data(), failure.size());
        (void)written;
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    // Reads until end of file, which comes only because the parent closed its own write end.
    // Draining before waitpid also keeps a long message from blocking the child on a full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal may have sent nothing, and an empty message would pass for
    // success.
    if (!WIFEXITED(status)) return "the child process died";
    return message;
}

// Good data that cannot be read right now must not be moved or replaced.
TEST_F(StoreFileTest, UnreadableFileIsReportedAndLeftInPlace) {
    ARCADE_SKIP_IN_BROWSER_BUILD("no other user to run as, and root reads everything");
    WriteAll(_file, Valid);
    // With no mode bits left even the owner is refused, so this also works when the tests do not
    // run as root.
    fs::permissions(_file, fs::perms::none);
    const std::string failure = AsOrdinaryUser(_folder.Path(), [this]() -> std::string {
        LogCapture log;
        {
            SaveStore store(_file);
            if (store.HasKey("coins")) return "read a file it should not be able to read";
            if (!log.Contains("permission denied")) return "no line saying the file is unreadable";
            if (log.Count(LogLevel::Error) != 1) return "expected one error line";
            store.SaveInt("coins", 1);
            if (store.Flush()) return "wrote over the unreadable file";
        }
        return "";
    });
    EXPECT_EQ(failure, "");
    // Gives the parent its read access back for the comparison that follows when it is not root.
    fs::permissions(_file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(_file), Valid);
    EXPECT_EQ(CountKeptAside(_folder.Path()), 0);
}

TEST_F(StoreFileTest, ReadOnlyFolderKeepsChangesPendingWithOneLine) {
    ARCADE_SKIP_IN_BROWSER_BUILD("no other user to run as, and root writes everywhere");
    const fs::path folder = _folder.Path() / "readonly";
    const fs::path file = folder / "save.json";
    const std::string failure = AsOrdinaryUser(_folder.Path(), [&]() -> std::string {
        // Folder and file are made inside the body so that the ordinary user owns them and may
        // change their permissions later.
        fs::create_directory(folder);
        WriteAll(file, Valid);
        SaveStore store(file);
        if (store.LoadInt("coins", 0) != 7) return "did not read the readable file";
        // Reading and entering still work, but no new file can be made or renamed here. The old
        // file's own permissions do not help, since a write goes through a temp file.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        LogCapture log;
        store.SaveInt("coins", 9);
        // The second Flush runs only if the first one failed; together they show that a repeated
        // failure logs no second line.
        if (store.Flush() || store.Flush()) return "a write into a read-only folder succeeded";
        if (log.Count(LogLevel::Error) != 1) return "expected one error line for repeated failures";
        if (!store.IsDirty()) return "the change was dropped";
        fs::permissions(folder, fs::perms::owner_all);
        if (!store.Flush()) return "the pending change was not written once the folder was writable";
        return "";
    });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(SaveStore(file).LoadInt("coins", 0), 9);
}

// A full disk, by a file-size limit: the write fails cleanly, the old file stays, no temp is left.
TEST_F(StoreFileTest, FullDiskLeavesTheLastGoodFile) {
    ARCADE_SKIP_IN_BROWSER_BUILD("no file-size limit (setrlimit) to fill the disk with");
    WriteAll(_file, Valid);
    SaveStore store(_file);
    // Makes the text far longer than the 64 bytes allowed below, so the write is sure to hit the
    // limit.
    for (int i = 0; i < 200; ++i) store.SaveInt("key" + std::to_string(i), i);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process. Ignored, the write returns an error that the store
    // can handle.
    auto* previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    // The result is kept and the limit lifted before anything is checked, because the limit holds
    // for every file this process writes, including a test report.
    const bool written = store.Flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(ReadAll(_file), Valid);
    // The exact list rules out both a leftover temp file and a copy set aside as corrupt.
    EXPECT_EQ(Names(_folder.Path()), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(store.Flush()) << "retried once there is room";
    EXPECT_EQ(SaveStore(_file).LoadInt("key199", 0), 199);
}

}  // namespace
