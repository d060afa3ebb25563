#pragma once
// A material: the main colour plus named colour properties, and an optional texture. Materials
// are assets so several renderers can share one and scene files can name it; a renderer that
// asks for its own materials gets copies (see Renderer).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentFiles.h"
#include "platform/math/Color.h"

namespace Engine {

class Texture;

class Material : public Asset {
public:
    // Names that read and write the main colour (the usual shader names for it).
    static constexpr std::string_view MainColorName = "_Color";
    static constexpr std::string_view BaseColorName = "_BaseColor";

    Material() = default;
    explicit Material(std::string name, Color color = Color::White()) : Asset(std::move(name)), _color(color) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }

    // Named colour properties. The main colour's names read and write GetColor/SetColor; any other
    // name reads black until it is set (HasProperty tells them apart).
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color c);
    bool HasProperty(std::string_view property) const;

    // Optional texture multiplied by the main colour; shared, never owned alone by one material.
    std::shared_ptr<Texture> MainTexture;
    // An image file for MainTexture, read the first time GetMainTexture() is called (so headless
    // runs never decode it). Empty: none.
    void SetMainTextureFile(std::string path);
    // The same for an image named by content: reads the resolved file, keeps the content path.
    void SetMainTextureFile(const ContentPath& path);
    const std::string& MainTextureFile() const { return _textureFile; }
    // Where that image is read from (the resolved file, else the path itself).
    std::filesystem::path MainTextureSource() const {
        return _textureResolved.empty() ? std::filesystem::path(_textureFile) : _textureResolved;
    }
    // MainTexture, after reading a pending file.
    const std::shared_ptr<Texture>& GetMainTexture();
    // Added to the lit colour (glow); black by default. Also the "_EmissionColor" property.
    Color Emission() const { return GetColor("_EmissionColor"); }

    // How a copy made for one renderer is named ("Wood" becomes "Wood (Instance)").
    static std::string InstanceName(const std::string& name) { return name + " (Instance)"; }

private:
    Color _color = Color::White();
    std::string _textureFile;
    std::filesystem::path _textureResolved;  // where _textureFile resolved to (empty: read it as it is)
    bool _texturePending = false;
    std::map<std::string, Color, std::less<>> _colors;
};

}  // namespace Engine
