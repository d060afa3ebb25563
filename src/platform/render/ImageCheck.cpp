/*
 * Decides from a file's name and raw bytes whether it is a PNG fit to hand to a decoder, without
 * decompressing anything. CheckImageFile() reads the file and passes the bytes to
 * CheckImageBytes(), which tests the extension, signature, header fields, size limits and then the
 * chain of chunks. The order matters, since a length test comes before the bytes it covers are
 * read. The first failure sets the reason and ends the check.
 */
#include "platform/render/ImageCheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/assets/ContentFiles.h"

namespace Engine {

namespace {

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, the first chunk's length and type, and the 13 bytes of IHDR.
constexpr size_t PngHeaderBytes = 8 + 8 + 13;

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() && bytes.compare(0, prefix.size(), prefix) == 0;
}

// The format other than PNG that the bytes look like, for the message; empty when unknown.
std::string OtherFormat(std::string_view b) {
    if (StartsWith(b, "\xff\xd8\xff")) return "a JPEG file";
    if (StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a")) return "a GIF file";
    if (StartsWith(b, "BM")) return "a BMP file";
    // RIFF also holds other kinds of data, so the type at byte 8 has to say WEBP.
    if (StartsWith(b, "RIFF") && b.size() >= 12 && b.compare(8, 4, "WEBP") == 0) return "a WebP file";
    if (StartsWith(b, "8BPS")) return "a Photoshop file";
    if (StartsWith(b, "#?RADIANCE") || StartsWith(b, "#?RGBE")) return "an HDR file";
    if (StartsWith(b, "qoif")) return "a QOI file";
    if (b.size() >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '7') return "a PNM file";
    if (StartsWith(b, "{") || StartsWith(b, "<")) return "a text file";
    return {};
}

// PNG stores its integers most significant byte first: 00 00 01 00 reads as 256, whatever the
// machine's own order.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The bit depths PNG permits for each colour type. A palette index has at most 8 bits, so type 3
// with depth 16 fails.
bool ValidDepthForType(unsigned depth, unsigned type) {
    switch (type) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;  // grey
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                 // palette
        case 2:                                                                              // RGB
        case 4:                                                                              // grey and alpha
        case 6: return depth == 8 || depth == 16;                                            // RGBA
        default: return false;
    }
}

std::string Extension(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    std::string lower(ext.size(), '\0');
    std::transform(ext.begin(), ext.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

}  // namespace

bool CheckImageBytes(std::string_view bytes, const std::string& name, ImageHeader& out, std::string& reason) {
    // Cleared first and filled only at the very end, so a refused image leaves width and height 0.
    out = {};
    const std::string ext = Extension(name);
    if (ext != ".png") {
        reason = "is not a PNG file by its name (" + (ext.empty() ? std::string("no extension") : "\"" + ext + "\"") +
                 "): images must be PNG files named .png";
        return false;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < sizeof PngSignature || std::memcmp(b, PngSignature, sizeof PngSignature) != 0) {
        const std::string other = OtherFormat(bytes);
        reason = bytes.empty() ? "is empty, not a PNG file"
                               : (other.empty() ? "is not a PNG file (no PNG signature)"
                                                : "is " + other + ", not the PNG its name says");
        return false;
    }
    // Fields up to b[28] are read below, so 29 bytes have to be present.
    if (bytes.size() < PngHeaderBytes) {
        reason = "is a PNG file cut short inside its header";
        return false;
    }
    // The first chunk begins at byte 8 with four bytes of length and four of type, so its data
    // starts at 16.
    if (BigEndian32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0) {
        reason = "is a damaged PNG file (it does not start with its header chunk)";
        return false;
    }
    const uint32_t width = BigEndian32(b + 16), height = BigEndian32(b + 20);
    const unsigned depth = b[24], type = b[25], compression = b[26], filter = b[27], interlace = b[28];
    if (width == 0 || height == 0) {
        reason = "is a PNG file with no pixels (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    if (!ValidDepthForType(depth, type) || compression != 0 || filter != 0 || interlace > 1) {
        reason = "is a damaged PNG file (its header names no valid pixel format)";
        return false;
    }
    // Multiplied in 64 bits, as 65536 x 65536 would wrap to 0 in 32. An 8192 x 2048 image meets
    // the pixel limit exactly and is accepted, while 8192 x 8192 fails it although both sides fit.
    const uint64_t pixels = uint64_t{width} * uint64_t{height};
    if (width > ImageLimits::MaxSide || height > ImageLimits::MaxSide || pixels > ImageLimits::MaxPixels) {
        reason = "is a PNG file of " + std::to_string(width) + " x " + std::to_string(height) +
                 " pixels, larger than images may be (" + std::to_string(ImageLimits::MaxSide) + " pixels a side, " +
                 std::to_string(ImageLimits::MaxPixels / (1024 * 1024)) + " million in all)";
        return false;
    }
    // Every chunk inside the file, up to the end chunk: a length field claiming more than the file
    // holds would have the decoder set gigabytes aside before it finds the data missing.
    bool ended = false;
    // `at` is the start of a chunk, which takes 12 bytes besides its data (length, type and
    // checksum): the 13-byte IHDR at 8 is followed by a chunk at 8 + 12 + 13 = 33. It grows by at
    // least 12 a round, so the loop ends even when lengths are zero.
    for (uint64_t at = 8; !ended;) {
        if (at + 12 > bytes.size()) {
            reason = "is a PNG file cut short (it has no end chunk)";
            return false;
        }
        const uint64_t length = BigEndian32(b + at);
        // PNG limits a length to 31 bits. The sum is 64-bit, so a huge length can't wrap round and
        // look as if it fitted.
        if (length > 0x7fffffffu || at + 12 + length > bytes.size()) {
            reason = "is a damaged PNG file (a chunk runs past the end of the file)";
            return false;
        }
        ended = std::memcmp(b + at + 4, "IEND", 4) == 0;
        at += 12 + length;
    }
    out.Width = width;
    out.Height = height;
    return true;
}

// On a failed read the reader's own reason is passed on and `out` stays as the caller left it,
// since only CheckImageBytes() clears it.
bool CheckImageFile(const std::filesystem::path& file, ImageHeader& out, std::string& reason) {
    std::string bytes;
    // The header is all that is looked at, but the file is read through the one safe reader (no
    // FIFO, no device, the size cap) as the game reads it.
    const FileReadResult read = ReadWholeFile(file, ContentFolder::MaxMediaBytes, bytes);
    if (!read.Ok()) {
        reason = read.Reason;
        return false;
    }
    return CheckImageBytes(bytes, file.string(), out, reason);
}

}  // namespace Engine
