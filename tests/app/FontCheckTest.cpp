// Font files are checked before the UI library reads them: its reader stops the program on a file
// that is not a font and trusts every offset in one that is damaged.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ChildRun.h"
#include "FontCheck.h"
#include "UiDrawer.h"
#include "support/TestWorld.h"

namespace {

// Read in binary so that the bytes arrive unchanged. If the file cannot be opened the result is an
// empty string, which the size check in the test below catches before any case touches the bytes.
std::string ShippedFont() {
    std::ifstream in(Arcade::DefaultFontPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Font files store numbers high byte first: 00 01 02 03 reads as 0x00010203. The bytes go through
// unsigned char so that values above 0x7f are not sign-extended. Nothing checks the range: `at +
// 3` must lie inside `b`.
uint32_t Be32At(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
// The inverse of Be32At, with shifts of 24, 16, 8 and 0. It overwrites four bytes in place, so the
// size and every other offset stay as they were.
void PutBe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}
// The directory record of table `tag`, or 0.
size_t RecordOf(const std::string& font, const char* tag) {
    const size_t tables =
        (static_cast<size_t>(static_cast<unsigned char>(font[4])) << 8) | static_cast<unsigned char>(font[5]);
    for (size_t i = 0; i < tables; ++i) {
        // A 12-byte header comes before records of 16 bytes, each starting with its four-letter
        // tag: the third record is at 12 + 32 = 44.
        if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
    }
    // No real record can be at 0, since the first starts at 12.
    return 0;
}

struct FontCase {
    const char* Name;
    std::function<std::string(std::string)> Damage;  // from the shipped font
    const char* Reason;                              // empty: accepted
};
// GoogleTest finds this by overload and prints the case's name instead of the struct's raw bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.Name; }

class FontBytes : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontBytes, AreReadOnlyWhenTheReaderCanTrustThem) {
    const std::string font = ShippedFont();
    // Must come before Damage runs, as several cases index straight into the font.
    ASSERT_GT(font.size(), 10000u) << "the shipped font (fonts-dejavu-core) is installed";
    std::string reason;
    const bool ok = Arcade::CheckFontBytes(GetParam().Damage(font), reason);
    if (std::string(GetParam().Reason).empty()) {
        EXPECT_TRUE(ok) << reason;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(reason.find(GetParam().Reason), std::string::npos) << reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontBytes,
    ::testing::Values(
        FontCase{"TheShippedFont", [](std::string f) { return f; }, ""},
        FontCase{"APicture", [](std::string) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
                 "is not a TrueType or OpenType font file"},
        FontCase{"Text", [](std::string) { return std::string("not a font at all, just words"); },
                 "is not a TrueType or OpenType font file"},
        FontCase{"Empty", [](std::string) { return std::string(); }, "too short"},
        FontCase{"CutInItsTableList", [](std::string f) { return f.substr(0, 40); }, "table list runs past the end"},
        FontCase{"CutShort", [](std::string f) { return f.substr(0, f.size() / 2); }, "a table runs past the end"},
        FontCase{"AWrongHeadTable",
                 [](std::string f) {
                     // A record holds tag, checksum, offset and length, four bytes each, so + 8 is
                     // where the table starts in the file.
                     const size_t head = Be32At(f, RecordOf(f, "head") + 8);
                     // Byte 12 of head is its fixed magic number.
                     PutBe32(f, head + 12, 0x12345678u);
                     return f;
                 },
                 "its head table is wrong"},
        FontCase{"ACharacterMapPointingAway",
                 [](std::string f) {
                     const size_t cmap = Be32At(f, RecordOf(f, "cmap") + 8);
                     // Skips the table's 4-byte header, then the record's platform and encoding
                     // ids.
                     PutBe32(f, cmap + 4 + 4, 0x7fffffffu);  // the first map's offset
                     return f;
                 },
                 "a character map lies outside its table"},
        FontCase{"AGlyphOutsideItsTable",
                 [](std::string f) {
                     const size_t loca = Be32At(f, RecordOf(f, "loca") + 8);
                     PutBe32(f, loca + 8, 0x7ffffff0u);  // long offsets: glyph 2
                     // Byte 51 is the low byte of head's offset format; 1 means 32-bit entries, so
                     // entry 2 is at 2 * 4 = 8.
                     f[static_cast<size_t>(Be32At(f, RecordOf(f, "head") + 8)) + 51] = 1;
                     return f;
                 },
                 "a glyph lies outside its table"}),
    [](const ::testing::TestParamInfo<FontCase>& param) { return std::string(param.param.Name); });

TEST(FontFile, AWindowGivenAFileThatIsNotAFontRunsWithThePlaceholderFont) {
    Testing::TempFolder folder;
    const std::string notAFont = (folder.Path() / "picture.ttf").string();
    // The explicit length of 16 keeps the zero bytes, where a plain literal would end after eight.
    std::ofstream(notAFont, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const Testing::ChildRun run =
        Testing::Start({"--assets", std::string(ARCADE_SOURCE_DIR) + "/assets", "--data-dir",
                        (folder.Path() / "data").string(), "--frames", "2", "--fps", "0", "--font", notAFont},
                       {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    // The checker's reason and the fallback notice are matched as one piece, tying the switch to
    // this refusal.
    EXPECT_NE(run.Output.find("is not a TrueType or OpenType font file); texts use the built-in placeholder font"),
              std::string::npos)
        << run.Output;
}

}  // namespace
