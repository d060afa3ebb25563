#pragma once
// Colour palettes: one designer-entered set of colours per colour-theory scheme, the active
// scheme, and the shared materials to colour with it. Authoring operations (the content tool):
// Initialize copies the active scheme's colours, InitializeMaterials pushes them onto materials.
#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace Brindle::Scripts::Palette {

enum class ColorTheoryTypes : int32_t {
    Complementary = 0,
    Monochromatic = 1,
    Analogous = 2,
    Triadic = 3,
    Tetradic = 4
};

// One scheme's colours; Count documents how many it is meant to have (nothing reads it).
template <int DefaultCount>
struct ColorTheory {
    int32_t Count = DefaultCount;
    std::vector<Engine::Color> Colors;
};
using ComplementaryTheory = ColorTheory<2>;
using MonochromaticTheory = ColorTheory<2>;
using AnalogousTheory = ColorTheory<2>;
using TriadicTheory = ColorTheory<3>;
using TetradicTheory = ColorTheory<4>;

// Sets material i to colour i for the shorter of the two lists; one warning names the materials
// left without a colour. Returns how many were coloured.
size_t ColorMaterials(const std::vector<Engine::Ref<Engine::Material>>& materials,
                      const std::vector<Engine::Color>& colors, const Engine::Object* context);

class ColorPaletteSo final : public Engine::Asset {
public:
    static constexpr const char* MenuEntry = "ColorPalette/Color Palette";
    static constexpr const char* DefaultAssetName = "New Color Palette";

    ColorTheoryTypes ColorTheoryType = ColorTheoryTypes::Complementary;
    ComplementaryTheory ComplementaryPalette;
    MonochromaticTheory MonochromaticPalette;
    AnalogousTheory AnalogousPalette;
    TriadicTheory TriadicPalette;
    TetradicTheory TetradicPalette;
    std::vector<Engine::Color> Colors;  // the active colours (a copy of the scheme's)
    std::vector<Engine::Ref<Engine::Material>> ColorPaletteMaterials;

    // Copies the active scheme's colours into Colors; an unknown scheme leaves Colors as it is.
    void Initialize();
    void InitializeMaterials();
    // The colours of the active scheme, or null for an unknown scheme.
    const std::vector<Engine::Color>* SchemeColors() const;
};

using ColorPaletteSoRef = Engine::Ref<ColorPaletteSo>;

class ColorPaletteManager final : public Engine::Component {
public:
    ColorPaletteSoRef ColorPaletteSo;
    std::vector<Engine::Ref<Engine::Material>> ColorPaletteMaterials;

    // The component's own materials from the palette's Colors.
    void InitializeMaterials();
};

}  // namespace Brindle::Scripts::Palette
