#include "platform/render/Sprite.h"

namespace Engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture)
    : Asset(std::move(name)), _texture(texture ? std::move(texture) : Texture::Placeholder()) {
    _rect = {0, 0, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
}

void Sprite::SetTexture(std::shared_ptr<Texture> texture) {
    _texture = texture ? std::move(texture) : Texture::Placeholder();
    _rect = {0, 0, static_cast<float>(_texture->Width()), static_cast<float>(_texture->Height())};
}

void Sprite::LoadFile(const std::string& path) { SetTexture(Texture::Load(path)); }

std::unique_ptr<Sprite> Sprite::FromFile(std::string name, const std::string& path) {
    return std::make_unique<Sprite>(std::move(name), Texture::Load(path));
}

}  // namespace Engine
