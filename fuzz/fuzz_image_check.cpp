// Fuzzes the image road of the game: any bytes in a .png file are read, checked (format, signature,
// header size) and only then decoded by the game's own PNG decoder. A file either gives a texture of
// exactly the size its header gives, or a placeholder. Never a crash, and nothing larger than the
// caps is ever decoded.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ImageFiles.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCheck.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("arcade-fuzz-image-" + std::to_string(::getpid()) + ".png");
    static const bool installed = (Arcade::InstallImageDecoder(), true);
    static Engine::LogCapture quiet;
    (void)installed;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Engine::ImageHeader header;
    std::string reason;
    const bool passes = Engine::CheckImageBytes(bytes, file.string(), header, reason);
    if (passes && (header.Width == 0 || header.Height == 0 || header.Width > Engine::ImageLimits::MaxSide ||
                   header.Height > Engine::ImageLimits::MaxSide ||
                   uint64_t{header.Width} * header.Height > Engine::ImageLimits::MaxPixels)) {
        abort();
    }
    if (!passes && reason.empty()) abort();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto texture = Engine::Texture::Load(file.string());
    if (!texture) abort();
    if (!texture->IsPlaceholder()) {
        if (!passes) abort();  // decoded although the check refused it
        if (static_cast<uint32_t>(texture->Width()) != header.Width ||
            static_cast<uint32_t>(texture->Height()) != header.Height) {
            abort();
        }
        if (texture->Pixels().size() !=
            static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()) * 4)
            abort();
    }
    return 0;
}
