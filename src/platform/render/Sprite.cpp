/*
 * Pairs a texture with the pixel rectangle to draw, and puts off reading an image file until it is
 * needed. LoadFile only records the path and drops the old texture. GetTexture, Rect and SetRect
 * go through EnsureLoaded, which does the reading.
 */
#include "platform/render/Sprite.h"

namespace Engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture)
    : Asset(std::move(name)), _texture(texture ? std::move(texture) : Texture::Placeholder()) {
    _rect = {0, 0, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
    _path = _texture->SourcePath();
}

void Sprite::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = texture ? std::move(texture) : Texture::Placeholder();
    _rect = {0, 0, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
    // A file still waiting from LoadFile is cancelled here, or EnsureLoaded would read it over
    // this texture.
    _pending = false;
    _rectSet = false;
    _path = _texture->SourcePath();
    _file.clear();
}

void Sprite::LoadFile(const std::string& path) { LoadFile(ContentPath{path, {}}); }

void Sprite::LoadFile(const ContentPath& path) {
    _path = path.Path;
    _file = path.File;
    _pending = true;
    _rectSet = false;
    _texture.reset();
}

void Sprite::EnsureLoaded() const {
    if (!_pending) return;
    // The flag is cleared for a failed read too: the placeholder stays until the next LoadFile or
    // SetTexture.
    _pending = false;
    _texture = Texture::Load(_file.empty() ? _path : _file.string());
    if (!_rectSet) _rect = {0, 0, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
}

const std::shared_ptr<Texture>& Sprite::GetTexture() const {
    EnsureLoaded();
    return _texture;
}

TextureRect Sprite::Rect() const {
    EnsureLoaded();
    return _rect;
}

void Sprite::SetRect(TextureRect r) {
    EnsureLoaded();
    _rect = r;
    _rectSet = true;
}

std::unique_ptr<Sprite> Sprite::FromFile(std::string name, const std::string& path) {
    auto sprite = std::make_unique<Sprite>();
    sprite->Name = std::move(name);
    sprite->LoadFile(path);
    return sprite;
}

}  // namespace Engine
