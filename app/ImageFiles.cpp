#include "ImageFiles.h"

// The PNG decoder is compiled here, for PNG alone and private to this file: whatever bytes hide
// behind a name, no other decoder of the image library can be reached (the library's shared
// build decodes every format it knows, by the bytes, whatever the name says).
#include <cstdlib>

namespace {
// Every allocation of the decoder is bounded: a file of a few hundred bytes may claim a chunk of
// 2 GiB, and deflated data may unpack to far more than its header's size. The largest real need,
// 16-bit RGBA at the pixel cap unpacked before conversion, is about 128 MiB.
constexpr size_t MaxDecoderAllocation = 256u * 1024u * 1024u;
void* BoundedMalloc(size_t bytes) { return bytes > MaxDecoderAllocation ? nullptr : std::malloc(bytes); }
void* BoundedRealloc(void* p, size_t bytes) { return bytes > MaxDecoderAllocation ? nullptr : std::realloc(p, bytes); }
}  // namespace

#define STBI_MALLOC(bytes) BoundedMalloc(bytes)
#define STBI_REALLOC(p, bytes) BoundedRealloc(p, bytes)
#define STBI_FREE(p) std::free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192  // ImageLimits::MaxSide: the check before decoding refuses more anyway
// The allocation macros above expand inside the library's casts: its old-style casts are its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop
#include <stb/stb_image_write.h>

#include <cstring>
#include <new>

#include "platform/assets/ContentFiles.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCheck.h"
#include "platform/render/Texture.h"

namespace Arcade {

namespace {

// Decodes checked PNG bytes into RGBA, rows in file order (top first) or turned (bottom first)
// while they are copied out of the decoder's buffer: one decode, one copy.
bool DecodePng(const std::string& bytes, bool bottomFirst, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "the file is too large";
        return false;
    }
    int channels = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? std::string("damaged PNG data: ") + reason : "damaged PNG data";
        return false;
    }
    struct Freer {
        unsigned char* p;
        ~Freer() { stbi_image_free(p); }
    } freer{data};
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int from = bottomFirst ? height - 1 - y : y;
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row, data + static_cast<size_t>(from) * row, row);
    }
    return true;
}

}  // namespace

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    std::string bytes, error;
    Engine::ImageHeader header;
    if (!Engine::ReadWholeFile(path, Engine::ContentFolder::MaxMediaBytes, bytes).Ok() ||
        !Engine::CheckImageBytes(bytes, path, header, error)) {
        return false;
    }
    try {
        return DecodePng(bytes, false, width, height, rgba, error);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void InstallImageDecoder() {
    Engine::Texture::SetDecoder([](const std::string& bytes, Engine::DecodedImage& out, std::string& error) {
        return DecodePng(bytes, true, out.Width, out.Height, out.Rgba, error);
    });
}

bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<size_t>(height)) {
        Engine::Log::Error("Screenshot has no pixels to write");
        return false;
    }
    std::vector<uint8_t> flipped(rgba.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    rgba.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        Engine::Log::Error("Could not write the screenshot to '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace Arcade
