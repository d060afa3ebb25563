// The text the stores write: laid out as the files have always been (so existing files and the
// files written now are the same bytes), every value reading back exactly through the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "StoreFiles.h"
#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/persist/JsonText.h"
#include "platform/persist/PreferenceStore.h"
#include "platform/persist/SaveStore.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::PreferenceStore;
using Engine::SaveStore;
using PersistTesting::Key;
using PersistTesting::ReadAll;
using PersistTesting::WriteAll;
namespace JsonText = Engine::JsonText;

// Two checks per value: the literal pins the layout by hand, and the nlohmann dump confirms it.
// The cases sit on both sides of each switch of notation: 1e14 has 15 digits before the point and
// stays plain, 1e15 has 16 and takes an exponent, 0.0001 stays plain and 1e-5 does not. Whole
// numbers keep ".0", and -0.0 keeps its sign.
TEST(JsonTextTest, DoublesArePlacedAsTheFilesHaveThem) {
    struct Case {
        double Value;
        const char* Text;
    };
    const Case cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {-12.5, "-12.5"},
        {0.1, "0.1"},
        {5e9, "5000000000.0"},
        {123456.789, "123456.789"},
        {1e14, "100000000000000.0"},  // the last power of ten in plain notation
        {1e15, "1e+15"},
        {123456789012345.6, "123456789012345.6"},
        {1.25e17, "1.25e+17"},
        {0.0001, "0.0001"},  // the smallest in plain notation
        {1e-5, "1e-05"},     // two exponent digits at least
        {-2.5e-7, "-2.5e-07"},
        {1e300, "1e+300"},
        {1.5e-300, "1.5e-300"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {1.0 / 3.0, "0.3333333333333333"},
    };
    for (const Case& c : cases) {
        std::string text = "x";  // appends, never replaces
        JsonText::AppendDouble(text, c.Value);
        EXPECT_EQ(text, std::string("x") + c.Text) << c.Text;
        // substr(1) drops the "x" put there to prove appending, leaving just the number to
        // compare.
        EXPECT_EQ(text.substr(1), nlohmann::json(c.Value).dump()) << "differs from the earlier writer";
    }
}

TEST(JsonTextTest, EveryDoubleReadsBackToTheSameBits) {
    std::mt19937_64 random(18);
    // Even rounds reinterpret 64 random bits. Odd rounds keep 40 bits (the shift by 24) and divide
    // them by a power of two from 2^0 to 2^47, which is exact because 40 bits fit in a double's
    // 53: 3 over 2^2 gives 0.75.
    for (int i = 0; i < 20000; ++i) {
        // Raw bit patterns cover every exponent; small fractions cover the plain-notation forms.
        const double value = i % 2 == 0 ? Engine::BitCast<double>(random())
                                        : static_cast<double>(static_cast<int64_t>(random() >> 24)) /
                                              static_cast<double>(uint64_t{1} << (random() % 48));
        // Random bits with all exponent bits set are infinity or NaN, which JSON cannot express as
        // numbers.
        if (!std::isfinite(value)) continue;
        std::string text;
        JsonText::AppendDouble(text, value);
        const nlohmann::json parsed = nlohmann::json::parse(text);
        // The parser picks the type from the text: "5" becomes an integer, "5.0" or "5e+20" a
        // float. An integer -0 would also lose its sign.
        ASSERT_TRUE(parsed.is_number_float()) << text << " would read back as an integer";
        // Compared as bits because == calls 0.0 and -0.0 equal and would let a lost sign pass.
        ASSERT_EQ(Engine::BitCast<uint64_t>(parsed.get<double>()), Engine::BitCast<uint64_t>(value)) << text;
    }
}

TEST(JsonTextTest, StringsAreEscapedAsTheFilesHaveThem) {
    // Every ASCII byte alone, then UTF-8 of each length and a mix.
    for (int c = 1; c < 0x80; ++c) {
        // Stops below 0x80 because a higher byte alone is not valid UTF-8, and dump() throws on
        // that. NUL is left to the last of the longer texts.
        const std::string one(1, static_cast<char>(c));
        std::string text;
        JsonText::AppendString(text, one);
        EXPECT_EQ(text, nlohmann::json(one).dump()) << "byte " << c;
        EXPECT_EQ(nlohmann::json::parse(text).get<std::string>(), one) << "byte " << c;
    }
    const std::string texts[] = {"",
                                 "caf\xC3\xA9",
                                 "\xE6\x97\xA5\xE6\x9C\xAC",
                                 "\xF0\x9F\x8E\xAE",
                                 "a\"b\\c/d\x01\x1F\x7F\b\f\n\r\t end",
                                 std::string("nul\0inside", 10)};
    for (const std::string& t : texts) {
        std::string text;
        JsonText::AppendString(text, t);
        EXPECT_EQ(text, nlohmann::json(t).dump());
        EXPECT_EQ(nlohmann::json::parse(text).get<std::string>(), t);
    }
    // Spelled out by hand, so this form stays fixed even if the library's own output were to
    // change.
    std::string text;
    JsonText::AppendString(text, "\x01");
    EXPECT_EQ(text, "\"\\u0001\"");  // lower-case hex, as before
}

// Google Test builds a new fixture for each test, so files one test writes are not seen by the
// next. Cases inside one test do share the folder.
class StoreFileTextTest : public ::testing::Test {
protected:
    Testing::TempFolder _folder;
};

// A file as the stores have always written it. Loading it and writing it again (after a change
// and its undoing) must give back the very same bytes.
TEST_F(StoreFileTextTest, ExistingFilesAreWrittenBackByteForByte) {
    // Preferences picks both the store class and the file name, so the two save file cases write
    // over the same save.json in turn.
    struct Case {
        const char* Name;
        bool Preferences;
        std::string Text;
    };
    // The layout to keep: two-space indent, a newline at the end, and keys in byte order at each
    // level, so "Balance_Money" comes before "big". A new case must be sorted the same way. The
    // literal is split after \xC3\xA7 because a hex escape takes every hex digit that follows and
    // would swallow the "a" of "ais".
    const Case cases[] = {
        {"save file", false,
         "{\n"
         "  \"bool\": {\n"
         "    \"on\": true,\n"
         "    \"tutorial\": false\n"
         "  },\n"
         "  \"double\": {\n"
         "    \"Balance_Money\": 1234.5,\n"
         "    \"big\": 1e+300,\n"
         "    \"minus zero\": -0.0,\n"
         "    \"tiny\": 1e-05\n"
         "  },\n"
         "  \"int\": {\n"
         "    \"Wood_Level\": 7,\n"
         "    \"lowest\": -2147483648,\n"
         "    \"sp\\u00e9cial \\\"key\\\"\": 2147483647\n"
         "  },\n"
         "  \"version\": 1\n"
         "}\n"},
        {"save file with empty sections", false,
         "{\n"
         "  \"bool\": {},\n"
         "  \"double\": {},\n"
         "  \"int\": {\n"
         "    \"\": 1\n"
         "  },\n"
         "  \"version\": 1\n"
         "}\n"},
        {"preference file", true,
         "{\n"
         "  \"float\": {\n"
         "    \"volume\": 0.8\n"
         "  },\n"
         "  \"int\": {},\n"
         "  \"string\": {\n"
         "    \"language\": \"fran\xC3\xA7"
         "ais\",\n"
         "    \"name\": \"say \\\"hi\\\" \\\\ \\u0001\\u001f\\b\\f\\n\\r\\t/ \xF0\x9F\x8E\xAE\"\n"
         "  },\n"
         "  \"version\": 1\n"
         "}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = _folder.Path() / (c.Preferences ? "prefs.json" : "save.json");
        // Where the text has an escape the writer would not make ("\u00e9"), compare with the
        // canonical form of the same document instead.
        const std::string expected = nlohmann::json::parse(c.Text).dump(2) + "\n";
        WriteAll(file, c.Text);
        // Starts before the store is built, so that a warning given while loading is caught too.
        LogCapture log;
        if (c.Preferences) {
            PreferenceStore store(file);
            // volume, language and name; the version is not a value. Checked before any change, so
            // a store that failed to load is not mistaken for one that writes badly.
            ASSERT_EQ(store.Values().size(), 3u);
            // The added key goes into the "int" section, which is empty in this file, and deleting
            // it must leave "{}" there again.
            store.SetInt("changed", 1);
            store.DeleteKey("changed");
            ASSERT_TRUE(store.Flush());
        } else {
            SaveStore store(file);
            // Holds for the file with empty sections as well, because its one entry, under the
            // empty key, counts as a value.
            ASSERT_FALSE(store.Values().empty());
            store.SaveInt("changed", 1);
            store.DeleteKey("changed");
            ASSERT_TRUE(store.Flush());
        }
        EXPECT_TRUE(log.Lines().empty());
        // Read after the store's scope has ended, so whatever its destructor does to the file is
        // included. The volume must still be "0.8": a float widened to double and then printed
        // would give 0.800000011920929.
        EXPECT_EQ(ReadAll(file), expected);
    }
}

// One pair of stores writes and a second pair reads the same files, so the values compared have
// gone through the text on disk and not just through memory.
TEST_F(StoreFileTextTest, ValuesAtTheEdgesReadBackExactly) {
    const double doubles[] = {0.1,
                              -0.0,
                              1e300,
                              -1e-300,
                              5e9,
                              1e16,
                              1e-5,
                              9007199254740993.0,  // past 2^53: not an integer in the file
                              1146655571.7539062,  // two shortest forms; either reads back
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::lowest()};
    const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // 1e-45f is the smallest float above zero. 16777217 is 2^24 + 1, which a float cannot hold, so
    // the value really tested is 16777216.
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), 16777217.0f, 1e10f};
    // The texts also serve as keys below, so they must differ from each other, or a later index
    // would replace an earlier one.
    const std::string texts[] = {"",
                                 "\"quoted\"",
                                 "back\\slash",
                                 "\x01\x02\x1F\x7F",
                                 "line\nbreak\ttab",
                                 "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE",
                                 std::string("a\0b", 3)};
    const fs::path saveFile = _folder.Path() / "save.json";
    const fs::path prefsFile = _folder.Path() / "prefs.json";
    {
        // Flush is not called here: the values must be in the files by the time both stores are
        // destroyed at the end of this block, before the readers open them.
        SaveStore saves(saveFile);
        PreferenceStore prefs(prefsFile);
        for (std::size_t i = 0; i < std::size(doubles); ++i) saves.SaveDouble(Key('d', i), doubles[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) saves.SaveInt(Key('i', i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat(Key('f', i), floats[i]);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            prefs.SetString(Key('s', i), texts[i]);
            // Covers keys that need escaping, the empty key and a key with a NUL inside; the index
            // stored tells which key was found.
            prefs.SetInt(texts[i], static_cast<int32_t>(i));  // the same texts as keys
        }
    }
    // Begins after the writers are gone, so the check below is about loading alone.
    LogCapture log;
    SaveStore saves(saveFile);
    PreferenceStore prefs(prefsFile);
    EXPECT_TRUE(log.Lines().empty());
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        // The fallback 99.0 is not among the values, so a key that was lost cannot pass as one
        // read back.
        EXPECT_EQ(Engine::BitCast<uint64_t>(saves.LoadDouble(Key('d', i), 99.0)), Engine::BitCast<uint64_t>(doubles[i]))
            << doubles[i];
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(saves.LoadInt(Key('i', i), 99), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(Engine::BitCast<uint32_t>(prefs.GetFloat(Key('f', i), 99.0f)), Engine::BitCast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(prefs.GetString(Key('s', i), "fallback"), texts[i]) << i;
        // -1 is no index, so a key damaged by its escaping shows up as a mismatch.
        EXPECT_EQ(prefs.GetInt(texts[i], -1), static_cast<int32_t>(i)) << i;
    }
}

}  // namespace
