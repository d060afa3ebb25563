/*
 * Tests a store of string, int and float settings kept in one JSON file. Setters change values in
 * memory, and the file is written by a flush or when the store is destroyed; this is why many
 * tests close one store in an inner scope and read through a second one on the same path. A key
 * holds one type at a time, and a getter of another type gives its fallback. Values JSON cannot
 * carry are refused when set, and a file that breaks the rules is set aside when opened.
 */
#include "platform/persist/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "StoreFiles.h"
#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/persist/DataFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PreferenceStore;
using PersistTesting::Key;
using PersistTesting::ReadAll;

class PreferenceStoreTest : public ::testing::Test {
protected:
    Testing::TempFolder _folder;
    fs::path _file = _folder.Path() / "prefs.json";
};

TEST_F(PreferenceStoreTest, FloatsRoundTripExactly) {
    // Chosen to expose lost digits and lost range: the largest and smallest values, denormals, and
    // the float right after 1.0, which turns back into 1.0 if too few digits are written.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -2.75f,
                            -0.0f,
                            3.14159265f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min() / 3.0f,
                            std::nextafter(1.0f, 2.0f)};
    {
        // No flush is called; leaving the scope is what writes the file.
        PreferenceStore store(_file);
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat(Key('f', i), floats[i]);
    }
    PreferenceStore reopened(_file);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float loaded = reopened.GetFloat(Key('f', i), 99.0f);
        // The bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
        EXPECT_EQ(Engine::BitCast<uint32_t>(loaded), Engine::BitCast<uint32_t>(floats[i]))
            << "expected " << floats[i] << ", got " << loaded;
    }
    // Written as the float's own short form, which is what a person editing the file expects.
    EXPECT_EQ(nlohmann::json::parse(ReadAll(_file))["float"]["f0"].dump(), "0.1");
}

TEST_F(PreferenceStoreTest, StringsAndIntsRoundTrip) {
    // The split literal keeps the "a" of "ais" from being read as one more hex digit of \xA7. The
    // last text gives its length, 10, because a plain C string would end at the NUL after three
    // characters.
    const std::string texts[] = {"",
                                 "English",
                                 "fran\xC3\xA7"
                                 "ais",
                                 "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                 "\xF0\x9F\x8E\xAE controller",
                                 "quote \" backslash \\ newline \n tab \t",
                                 std::string("nul\0inside", 10)};
    {
        PreferenceStore store(_file);
        for (std::size_t i = 0; i < std::size(texts); ++i) store.SetString(Key('s', i), texts[i]);
        store.SetInt("volume", 80);
        store.SetInt("offset", std::numeric_limits<int32_t>::min());
    }
    // Starts after the first store has closed, so it covers the reading alone.
    LogCapture log;
    PreferenceStore reopened(_file);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(reopened.GetString(Key('s', i), "fallback"), texts[i]) << i;
    }
    EXPECT_EQ(reopened.GetInt("volume", 0), 80);
    EXPECT_EQ(reopened.GetInt("offset", 0), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferenceStoreTest, AbsentOrOtherTypeGivesFallback) {
    PreferenceStore store(_file);
    EXPECT_EQ(store.GetString("language", "en"), "en");
    // Setting an int does not make the key readable as text: the string getter goes on giving its
    // fallback until a string is set, which in turn ends the int.
    store.SetInt("language", 2);
    EXPECT_EQ(store.GetString("language", "en"), "en");
    EXPECT_EQ(store.GetFloat("language", 0.5f), 0.5f);  // an int is not read as a float
    store.SetString("language", "de");
    EXPECT_EQ(store.GetInt("language", -1), -1);
    EXPECT_EQ(store.GetString("language", "en"), "de");
}

TEST_F(PreferenceStoreTest, RefusedValuesKeepThePreviousOne) {
    PreferenceStore store(_file);
    store.SetString("name", "Ada");
    store.SetFloat("volume", 0.5f);
    // Leaves the store clean, so the check for dirtiness below shows that the refused calls
    // changed nothing.
    ASSERT_TRUE(store.Flush());

    LogCapture log;
    EXPECT_FALSE(store.SetString("name", "caf\xE9"));  // Latin-1, not UTF-8
    EXPECT_FALSE(store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.SetFloat("volume", -std::numeric_limits<float>::infinity()));
    // Keys are checked like string values, since both end up as JSON text.
    EXPECT_FALSE(store.SetInt("bad\xFFkey", 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("not valid UTF-8"));
    EXPECT_TRUE(log.Contains("\\xff"));  // the bad key is shown escaped, not as raw bytes
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(store.GetString("name", ""), "Ada");
    EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.5f);
}

TEST_F(PreferenceStoreTest, DamagedFileIsKeptAside) {
    // The reading rules are shared with SaveStore (tested there); these are the ones particular to
    // preferences.
    struct Case {
        const char* Name;
        const char* Bytes;
        const char* Reason;
    };
    // The largest float is about 3.40282347e38, and values up to about 3.402823568e38 still round
    // down to it. 3.40282357e38 lies just beyond and would become infinity, so it is refused,
    // though it is an ordinary double.
    const Case cases[] = {
        {"a save file", R"({"version":1,"double":{"volume":0.5}})", "unexpected section"},
        {"float out of range", R"({"version":1,"float":{"volume":1e39}})", "float range"},
        {"float just past the rounding limit", R"({"version":1,"float":{"volume":3.40282357e38}})", "float range"},
        {"number where a string belongs", R"({"version":1,"string":{"volume":5}})", "a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Testing::TempFolder folder;
        const fs::path file = folder.Path() / "prefs.json";
        std::ofstream(file, std::ios::binary) << c.Bytes;

        LogCapture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("volume"));
        // Must stop the test on failure, because the messages below index the first log line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.Reason)) << log.Lines()[0].Message;
        EXPECT_TRUE(log.Contains("prefs.json.corrupt-")) << log.Lines()[0].Message;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(PreferenceStoreDefaultFile, IsPrefsJsonInTheDataFolder) {
    Testing::TempFolder folder;
    // Set before the store is built, because a store without a path takes its file from the data
    // folder. The inner scope ends the store before the override is cleared.
    Engine::DataFolder::SetOverride(folder.Path());
    {
        PreferenceStore store;
        EXPECT_EQ(store.File(), folder.Path() / "prefs.json");
    }
    Engine::DataFolder::SetOverride({});
}

}  // namespace
