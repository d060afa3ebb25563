/*
 * Checks how the data folder is chosen and when it comes into being. The choice depends on
 * process-wide state, an override and environment variables, so the tests set both through guards
 * that undo the change when a scope ends. Resolve is compared with the expected path at each level
 * of precedence. Ensure must give the same path with the folder made, or an empty path and one
 * logged error.
 */
#include "platform/persist/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::DataFolder;

// Sets (or, for nullopt, unsets) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : _name(name) {
        // Copied before the change, because the pointer getenv returns may not outlive a setenv on
        // the same name.
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again, not left set to an empty string.
        if (_old) {
            ::setenv(_name, _old->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }
    // A copy would restore the variable twice.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied, so the name must outlive the guard.
    const char* _name;
    std::optional<std::string> _old;
};

// An empty path means no override. The destructor clears the override and does not bring back an
// earlier one, so these guards do not nest.
struct ScopedOverride {
    explicit ScopedOverride(const fs::path& folder) { DataFolder::SetOverride(folder); }
    ~ScopedOverride() { DataFolder::SetOverride({}); }
};

TEST(DataFolder, ResolutionOrder) {
    Testing::TempFolder temp;
    const fs::path base = temp.Path();
    const std::string home = (base / "home").string();
    struct Case {
        const char* Name;
        std::optional<std::string> Override, Brindle, Xdg, Home;
        fs::path Expected;
    };
    // The early rows leave the lower levels set, which proves precedence and not mere fallback.
    // The override and the game's variable are used as they are; the XDG and HOME paths get a
    // subfolder of their own.
    const Case cases[] = {
        {"override wins", (base / "cli").string(), (base / "env").string(), (base / "xdg").string(), home,
         base / "cli"},
        {"then the game's variable", std::nullopt, (base / "env").string(), (base / "xdg").string(), home,
         base / "env"},
        {"then XDG_DATA_HOME", std::nullopt, std::nullopt, (base / "xdg").string(), home,
         base / "xdg" / "brindle-arcade"},
        {"empty variables count as unset", std::nullopt, "", "", home,
         base / "home" / ".local" / "share" / "brindle-arcade"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "relative/xdg", home,
         base / "home" / ".local" / "share" / "brindle-arcade"},
        {"then HOME", std::nullopt, std::nullopt, std::nullopt, home,
         base / "home" / ".local" / "share" / "brindle-arcade"},
        {"a relative game folder is made absolute", std::nullopt, "rel/data", std::nullopt, home,
         fs::current_path() / "rel" / "data"},
    };
    // The guards are rebuilt on each pass and undone at its end, so no row sees the settings of
    // the one before.
    for (const Case& c : cases) {
        ScopedOverride folderOverride(c.Override ? fs::path(*c.Override) : fs::path());
        ScopedEnv brindle(DataFolder::EnvironmentVariable, c.Brindle);
        ScopedEnv xdg("XDG_DATA_HOME", c.Xdg);
        ScopedEnv homeVar("HOME", c.Home);
        EXPECT_EQ(DataFolder::Resolve(), c.Expected) << c.Name;
    }
}

TEST(DataFolder, ResolveCreatesNothingAndEnsureCreatesTheFolder) {
    Testing::TempFolder temp;
    ScopedOverride folderOverride{fs::path()};
    ScopedEnv brindle(DataFolder::EnvironmentVariable, std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", (temp.Path() / "deep" / "xdg").string());
    const fs::path expected = temp.Path() / "deep" / "xdg" / "brindle-arcade";

    EXPECT_EQ(DataFolder::Resolve(), expected);
    EXPECT_FALSE(fs::exists(expected));
    EXPECT_EQ(DataFolder::Ensure(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(DataFolder::Ensure(), expected);  // already there: fine
}

TEST(DataFolder, EnsureReportsAFolderThatCannotBeMade) {
    Testing::TempFolder temp;
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // folder would have to go.
    std::ofstream(temp.Path() / "taken") << "a file, not a folder";
    ScopedOverride folderOverride(temp.Path() / "taken");

    Engine::LogCapture log;
    EXPECT_TRUE(DataFolder::Ensure().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains((temp.Path() / "taken").string()));
}

}  // namespace
