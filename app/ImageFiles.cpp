#include "ImageFiles.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace Arcade {

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

void InstallImageDecoder() {
    Engine::Texture::SetDecoder([](const std::string& path, Engine::DecodedImage& out, std::string& error) {
        if (!ReadPng(path, out.Width, out.Height, out.Rgba)) {
            const char* reason = stbi_failure_reason();
            error = reason ? reason : "unreadable file";
            return false;
        }
        return true;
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
