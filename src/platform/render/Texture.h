#pragma once
// CPU-side image: RGBA, 8 bits per channel, rows stored bottom row first (GL's order, and the
// UI's y-up convention). The front end uploads it to the GPU; the engine never touches GL.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace Engine {

struct DecodedImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;  // bottom row first, as textures keep them (the decoder turns the file's rows)
};

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::White());
    // A copy has the pixels but no GPU copy of its own yet.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    ~Texture();

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Bumped by every change so the front end knows to upload again.
    uint32_t Version() const { return _version; }
    // True for the stand-in made when an image could not be read.
    bool IsPlaceholder() const { return _placeholder; }
    const std::string& SourcePath() const { return _sourcePath; }

    // Decodes an image file with the installed decoder. The file is read once, checked (ImageCheck.h:
    // format, signature, header size) and only then decoded. A missing, unreadable, damaged or
    // refused file gives one log line and a magenta/black checker placeholder, never null.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> Placeholder();
    static std::shared_ptr<Texture> Solid(Color c, int size = 4);
    // A filled circle with a soft one-pixel edge (coins, joystick, radial bars).
    static std::shared_ptr<Texture> Circle(Color c, int diameter = 64);

    // The front end installs the file decoder (stb_image); the engine layer links no image library.
    // It is given the bytes of a file that passed CheckImageBytes, and the pixel size its header
    // gives; the pixels it returns are moved into the texture, not copied.
    using Decoder = std::function<bool(const std::string& bytes, DecodedImage& out, std::string& error)>;
    static void SetDecoder(Decoder decoder);

    // Front-end bookkeeping: GPU handle and the version it was uploaded at.
    mutable uint32_t GpuHandle = 0;
    mutable uint32_t GpuVersion = 0;
    // The front end hears of every uploaded texture that goes away (its asset was removed), so it
    // can free the GPU copy. Called from the destructor while GpuHandle is set.
    using GpuReleaseHook = std::function<void(const Texture&)>;
    static void SetGpuReleaseHook(GpuReleaseHook hook);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    uint32_t _version = 1;
    bool _placeholder = false;
    std::string _sourcePath;
};

}  // namespace Engine
