#pragma once
// What an image file must be before any decoder sees its bytes: a format the content allows (PNG
// only: every shipped image is one, and the decoder is built for PNG alone), told by its signature
// and matching its name, with a header whose size fits the caps. A file refused here is never
// decoded: the game shows a placeholder and `arcade-tool validate` reports the file.
//
// The header tells width and height before any pixel is decoded, so a small file that would
// decode to gigabytes (a decompression bomb, a damaged header) is refused for the size it asks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

struct ImageHeader {
    uint32_t Width = 0;
    uint32_t Height = 0;
};

struct ImageLimits {
    // Longest side and most pixels of an image (RGBA: 64 MiB of pixels at the most).
    static constexpr uint32_t MaxSide = 8192;
    static constexpr uint64_t MaxPixels = 16u * 1024u * 1024u;
};

// Checks the bytes of a whole image file named `name` (for its extension): the signature, the
// header and its size, and every chunk's length within the file. True with the header; false with
// a reason that follows the file's name ("is a JPEG file, not the PNG its name says").
bool CheckImageBytes(std::string_view bytes, const std::string& name, ImageHeader& out, std::string& reason);

// The same for a file on disk: it must also be a regular file within ContentFolder::MaxMediaBytes.
bool CheckImageFile(const std::filesystem::path& file, ImageHeader& out, std::string& reason);

}  // namespace Engine
