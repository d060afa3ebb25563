/*
 * Stores a material's colours and puts off reading its texture file until the texture is asked
 * for. The file setters record the paths and set _texturePending; GetMainTexture() clears it and
 * loads. Two property names lead to _color, the rest to the _colors map.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

namespace Engine {

void Material::SetMainTextureFile(std::string path) { SetMainTextureFile(ContentPath{std::move(path), {}}); }

void Material::SetMainTextureFile(const ContentPath& path) {
    _textureFile = path.Path;
    _textureResolved = path.File;
    _texturePending = !_textureFile.empty();
    // An empty path drops the texture at once; otherwise the old one stays in MainTexture until
    // the next GetMainTexture().
    if (!_texturePending) MainTexture.reset();
}

const std::shared_ptr<Texture>& Material::GetMainTexture() {
    if (_texturePending) {
        // Cleared before loading, so the result is kept, whatever it is, and the file isn't read
        // again until a path is set.
        _texturePending = false;
        MainTexture = Texture::Load(_textureResolved.empty() ? _textureFile : _textureResolved.string());
    }
    return MainTexture;
}

namespace {
bool IsMain(std::string_view property) {
    return property == Material::MainColorName || property == Material::BaseColorName;
}
}  // namespace

Color Material::GetColor(std::string_view property) const {
    if (IsMain(property)) return _color;
    auto it = _colors.find(property);
    return it == _colors.end() ? Color::Black() : it->second;
}

void Material::SetColor(std::string_view property, Color c) {
    if (IsMain(property)) {
        _color = c;
        return;
    }
    auto it = _colors.find(property);
    if (it == _colors.end()) {
        _colors.emplace(std::string(property), c);
    } else {
        it->second = c;
    }
}

bool Material::HasProperty(std::string_view property) const {
    return IsMain(property) || _colors.find(property) != _colors.end();
}

}  // namespace Engine
