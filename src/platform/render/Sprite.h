#pragma once
// A sprite: a rectangle of a texture, with a pivot. Sprites are assets so images, icons and
// resource kinds can share them and scene files can name them. A sprite made from an image file
// reads the file the first time its texture or size is needed (so headless runs that never draw
// never decode images).
#include <memory>
#include <string>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentFiles.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Texture.h"

namespace Engine {

struct TextureRect {
    float x = 0, y = 0, Width = 0, Height = 0;  // pixels, origin bottom-left of the texture
};

class Sprite : public Asset {
public:
    Sprite() = default;
    // The whole texture. A null texture gets the placeholder.
    explicit Sprite(std::string name, std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& GetTexture() const;
    TextureRect Rect() const;
    void SetRect(TextureRect r);
    // Normalised 0..1 within the rectangle; (0.5, 0.5) by default.
    Vector2 Pivot{0.5f, 0.5f};
    // Edges in pixels that sliced and tiled images keep unstretched: left (x), bottom (y),
    // right (z), top (w). Zero: no border.
    Vector4 Border{};
    // Natural size in pixels (the rectangle's).
    Vector2 Size() const {
        const TextureRect r = Rect();
        return {r.Width, r.Height};
    }

    // The image file the texture came from (empty for generated sprites).
    const std::string& SourcePath() const { return _path; }
    // Where the image is read from: the file the content path resolved to, else the path itself.
    std::filesystem::path SourceFile() const { return _file.empty() ? std::filesystem::path(_path) : _file; }
    // Replaces the texture with the image file's (read on first use) and resets the rectangle to all of it.
    void LoadFile(const std::string& path);
    // The same for an image named by content: reads the resolved file, keeps the content path.
    void LoadFile(const ContentPath& path);
    void SetTexture(std::shared_ptr<Texture> texture);

    // From an image file; a bad file gives a placeholder texture (logged by Texture::Load).
    static std::unique_ptr<Sprite> FromFile(std::string name, const std::string& path);

private:
    void EnsureLoaded() const;
    mutable std::shared_ptr<Texture> _texture;
    mutable TextureRect _rect;
    mutable bool _pending = false;  // a file is named but not read yet
    bool _rectSet = false;          // SetRect chose a part of the texture
    std::string _path;
    std::filesystem::path _file;  // where _path resolved to (empty: read _path as it is)
};

}  // namespace Engine
