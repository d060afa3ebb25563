#include "platform/render/Material.h"

namespace Engine {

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
