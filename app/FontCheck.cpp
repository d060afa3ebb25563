/*
 * Walks a font from its outermost structure inward: the header, the table directory, the required
 * tables, then the character maps and glyph offsets. Each step reads only bytes that an earlier
 * length check has shown to exist, so the checks can't be reordered freely. The text reader is
 * tried last, once the offsets it starts from have been compared with the file's size.
 * ReadFontFile adds loading from disk in front of the same path.
 */
#include "FontCheck.h"

// A private copy of the TrueType reader the UI library uses, for the last step of the check.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cstdint>
#include <cstring>

#include "platform/assets/ContentFiles.h"

namespace Arcade {

namespace {

// Does no bounds check: the caller must already have shown that `at + 4` lies within the bytes.
// The cast to unsigned keeps bytes of 0x80 and above from being sign-extended into the higher
// bits.
uint32_t Be32(const std::string& b, uint64_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t Be16(const std::string& b, uint64_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}
// Packs the letters in the order Be32 reads them, so a tag from the file compares as a plain
// number. The array of 5 is four characters and the terminator, which is why "CFF " needs its
// trailing space.
constexpr uint32_t Tag(const char (&t)[5]) {
    return (uint32_t{static_cast<unsigned char>(t[0])} << 24) | (uint32_t{static_cast<unsigned char>(t[1])} << 16) |
           (uint32_t{static_cast<unsigned char>(t[2])} << 8) | uint32_t{static_cast<unsigned char>(t[3])};
}

// Offset counts from the start of the file, also for a font inside a collection. Found tells a
// missing table from one that is present with length 0.
struct Table {
    uint64_t Offset = 0;
    uint64_t Length = 0;
    bool Found = false;
};

bool KnownFontTag(uint32_t tag) { return tag == 0x00010000u || tag == Tag("true") || tag == Tag("OTTO"); }

}  // namespace

bool CheckFontBytes(const std::string& bytes, std::string& reason) {
    const uint64_t size = bytes.size();
    // Returns false so that a check can refuse in one statement; `reason` is left as it was when
    // the font passes.
    auto refuse = [&](const std::string& why) {
        reason = why;
        return false;
    };
    if (size < 12) return refuse("is not a font file (too short)");
    uint64_t start = 0;
    if (Be32(bytes, 0) == Tag("ttcf")) {  // a collection: its first font is used
        if (size < 16) return refuse("is a damaged font collection");
        start = Be32(bytes, 12);
        if (start + 12 > size) return refuse("is a damaged font collection (its first font lies past the end)");
    }
    if (!KnownFontTag(Be32(bytes, start))) return refuse("is not a TrueType or OpenType font file");
    const uint64_t tables = Be16(bytes, start + 4);
    // 64-bit arithmetic keeps these sums from wrapping: 65535 tables give at most 12 + 16 * 65535
    // = 1048572 bytes past `start`.
    if (start + 12 + 16 * tables > size) return refuse("is a damaged font file (its table list runs past the end)");
    Table cmap, head, hhea, hmtx, maxp, loca, glyf, cff;
    for (uint64_t i = 0; i < tables; ++i) {
        const uint64_t record = start + 12 + 16 * i;
        const uint32_t tag = Be32(bytes, record);
        const Table t{Be32(bytes, record + 8), Be32(bytes, record + 12), true};
        // Applies to tables of every tag, also those not kept below.
        if (t.Offset + t.Length > size) return refuse("is a damaged font file (a table runs past the end)");
        for (auto [want, into] : {std::pair{Tag("cmap"), &cmap},
                                  {Tag("head"), &head},
                                  {Tag("hhea"), &hhea},
                                  {Tag("hmtx"), &hmtx},
                                  {Tag("maxp"), &maxp},
                                  {Tag("loca"), &loca},
                                  {Tag("glyf"), &glyf},
                                  {Tag("CFF "), &cff}}) {
            // If a tag is listed twice, the later record replaces the earlier one.
            if (tag == want) *into = t;
        }
    }
    if (!cmap.Found || !head.Found || !hhea.Found || !hmtx.Found || !maxp.Found)
        return refuse("is a damaged font file (a table every font has is missing)");
    // The 54 bytes cover the offset-size flag read at byte 50 further down.
    if (head.Length < 54 || Be32(bytes, head.Offset + 12) != 0x5F0F3CF5u)
        return refuse("is a damaged font file (its head table is wrong)");
    if (hhea.Length < 36 || maxp.Length < 6 || cmap.Length < 4)
        return refuse("is a damaged font file (a table is too short)");
    // Character maps: every subtable inside the cmap table, its own length too.
    const uint64_t maps = Be16(bytes, cmap.Offset + 2);
    if (4 + 8 * maps > cmap.Length) return refuse("is a damaged font file (its character map list is cut)");
    for (uint64_t i = 0; i < maps; ++i) {
        const uint64_t sub = Be32(bytes, cmap.Offset + 4 + 8 * i + 4);
        // Eight bytes must be there before the format and either form of the length can be read.
        if (sub + 8 > cmap.Length) return refuse("is a damaged font file (a character map lies outside its table)");
        const uint32_t format = Be16(bytes, cmap.Offset + sub);
        const uint64_t length = format >= 8 ? Be32(bytes, cmap.Offset + sub + 4) : Be16(bytes, cmap.Offset + sub + 2);
        if (sub + length > cmap.Length) return refuse("is a damaged font file (a character map runs past its table)");
    }
    if (glyf.Found || loca.Found) {
        // Outlines by offset: every glyph's offset within the glyph table.
        if (!glyf.Found || !loca.Found) return refuse("is a damaged font file (glyph outlines without their index)");
        const uint64_t glyphs = Be16(bytes, maxp.Offset + 4);
        const bool longOffsets = Be16(bytes, head.Offset + 50) != 0;
        const uint64_t step = longOffsets ? 4 : 2;
        // The index has one entry more than there are glyphs, the last marking the end: 100 glyphs
        // need 202 bytes with short offsets, 404 with long ones.
        if ((glyphs + 1) * step > loca.Length) return refuse("is a damaged font file (its glyph index is cut)");
        for (uint64_t g = 0; g <= glyphs; ++g) {
            const uint64_t at = loca.Offset + g * step;
            // Short entries hold half the offset: a stored 150 means byte 300.
            const uint64_t offset = longOffsets ? Be32(bytes, at) : uint64_t{Be16(bytes, at)} * 2;
            // An offset equal to the table's length passes, since the closing entry may point
            // exactly there.
            if (offset > glyf.Length) return refuse("is a damaged font file (a glyph lies outside its table)");
        }
    } else if (!cff.Found) {
        return refuse("is a damaged font file (it has no glyph outlines)");
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(start)))
        return refuse("is a font file the text renderer cannot read");
    return true;
}

bool ReadFontFile(const std::string& path, std::string& bytes, std::string& reason) {
    const Engine::FileReadResult read = Engine::ReadWholeFile(path, MaxFontBytes, bytes);
    if (!read.Ok()) {
        reason = read.Reason;
        return false;
    }
    // `bytes` stays filled even when the check refuses them, so callers must go by the result.
    return CheckFontBytes(bytes, reason);
}

}  // namespace Arcade
