/*
 * Holds images as RGBA bytes in memory, makes simple ones in code and loads others from files.
 * Pixel writes and assignments raise the version number, so a stale GPU copy can be told. Load
 * takes a file through reading, checking and the installed decoder, and falls back to a
 * placeholder when a step fails. The decoder and the GPU release hook are process-wide, so the
 * decoder has to be set before the first Load.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/assets/ContentFiles.h"
#include "platform/core/Log.h"
#include "platform/render/ImageCheck.h"

namespace Engine {

namespace {
Texture::Decoder& InstalledDecoder() {
    static Texture::Decoder decoder;
    return decoder;
}
Texture::GpuReleaseHook& ReleaseHook() {
    static Texture::GpuReleaseHook hook;
    return hook;
}
// Clamps first, so values outside 0..1 cannot wrap round in the byte; 0.5 gives 127.5, which
// rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Engine::Clamp01(v) * 255.0f)); }
}  // namespace

// Sizes under 1 become 1, so a request for 0 by 5 gives a 1 by 5 image of 20 bytes.
Texture::Texture(int width, int height, Color fill) : _width(std::max(width, 1)), _height(std::max(height, 1)) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, fill);
}

// GpuHandle and GpuVersion stay 0 in the copy: with a shared handle both destructors would release
// the same GPU copy.
Texture::Texture(const Texture& other)
    : _width(other._width),
      _height(other._height),
      _pixels(other._pixels),
      _version(other._version),
      _placeholder(other._placeholder),
      _sourcePath(other._sourcePath) {}

Texture& Texture::operator=(const Texture& other) {
    if (this == &other) return *this;
    _width = other._width;
    _height = other._height;
    _pixels = other._pixels;
    _placeholder = other._placeholder;
    _sourcePath = other._sourcePath;
    ++_version;  // a GPU copy made before holds the old pixels
    return *this;
}

Texture::~Texture() {
    // The hook runs while the members are still alive, so it can read GpuHandle; it must not keep
    // the reference.
    if (GpuHandle && ReleaseHook()) ReleaseHook()(*this);
}

void Texture::SetGpuReleaseHook(GpuReleaseHook hook) { ReleaseHook() = std::move(hook); }

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    // Four bytes a pixel: in an 8-wide image, (3, 2) starts at byte (2 * 8 + 3) * 4 = 76.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return {static_cast<float>(_pixels[i]) / 255.0f, static_cast<float>(_pixels[i + 1]) / 255.0f,
            static_cast<float>(_pixels[i + 2]) / 255.0f, static_cast<float>(_pixels[i + 3]) / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    _pixels[i] = ToByte(c.r);
    _pixels[i + 1] = ToByte(c.g);
    _pixels[i + 2] = ToByte(c.b);
    _pixels[i + 3] = ToByte(c.a);
    ++_version;
}

// Each call builds a new texture, so Load can put its own path on it. Halving x and y gives
// two-pixel squares: (0, 0) is magenta, (2, 0) black.
std::shared_ptr<Texture> Texture::Placeholder() {
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color::Black() : Color::Magenta());
    t->_placeholder = true;
    return t;
}

std::shared_ptr<Texture> Texture::Solid(Color c, int size) { return std::make_shared<Texture>(size, size, c); }

std::shared_ptr<Texture> Texture::Circle(Color c, int diameter) {
    diameter = std::max(diameter, 2);
    auto t = std::make_shared<Texture>(diameter, diameter, Color::Clear());
    const float r = static_cast<float>(diameter) * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            // Coverage falls from 1 to 0 over the last pixel of the radius. With diameter 2, r is
            // 1 and each pixel centre lies about 0.71 from the middle, so coverage is about 0.29.
            const float coverage = Engine::Clamp01(r - std::sqrt(dx * dx + dy * dy));
            t->SetPixel(x, y, c.WithAlpha(c.a * coverage));
        }
    return t;
}

void Texture::SetDecoder(Decoder decoder) { InstalledDecoder() = std::move(decoder); }

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    DecodedImage image;
    std::string error;
    const Decoder& decoder = InstalledDecoder();
    bool ok = false;
    try {
        // Read once, through the safe reader (no FIFO, no device, the size cap), checked before any
        // decoder sees a byte, then decoded from memory.
        std::string bytes;
        ImageHeader header;
        const FileReadResult read = ReadWholeFile(path, ContentFolder::MaxMediaBytes, bytes);
        if (!read.Ok()) {
            error = "the file " + read.Reason;
        } else if (!CheckImageBytes(bytes, path, header, error)) {
            error = "the file " + error;
        } else if (!decoder) {
            error = "no image decoder is installed";
        } else {
            ok = decoder(bytes, image, error);
            // GetPixel and SetPixel work out their index from the width and height alone, so a
            // shorter buffer would send them past its end.
            if (ok &&
                (image.Width != static_cast<int>(header.Width) || image.Height != static_cast<int>(header.Height) ||
                 image.Rgba.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4)) {
                ok = false;
                error = "the decoder returned another size than the file's header gives";
            }
        }
    } catch (const std::bad_alloc&) {
        ok = false;
        error = "out of memory while decoding it";
    }
    if (!ok) {
        Log::Warning("Image '" + path + "' could not be read (" + error + "); showing a placeholder");
        auto t = Placeholder();
        t->_sourcePath = path;
        return t;
    }
    // Starts with no pixels, since the decoded buffer is moved in whole and a fill would be
    // wasted.
    auto t = std::make_shared<Texture>();
    t->_width = image.Width;
    t->_height = image.Height;
    t->_pixels = std::move(image.Rgba);  // already bottom row first
    t->_sourcePath = path;
    return t;
}

}  // namespace Engine
