/*
 * Copies a palette's colours onto materials. Initialize fills a palette's Colors from the scheme
 * picked by ColorTheoryType; both InitializeMaterials methods hand Colors to ColorMaterials, one
 * with the palette's own materials and the other with the manager's. Neither calls Initialize, so
 * it has to run earlier for a changed scheme to show.
 */
#include "framework/palette/ColorPalette.h"

#include <string>

#include "platform/core/Log.h"

namespace Brindle::Scripts::Palette {

// Pairs by index up to the shorter list: 5 materials and 3 colours set the first 3, warn about 2
// and return 3. An empty material slot is skipped but still counted in the result.
size_t ColorMaterials(const std::vector<Engine::Ref<Engine::Material>>& materials,
                      const std::vector<Engine::Color>& colors, const Engine::Object* context) {
    const size_t n = materials.size() < colors.size() ? materials.size() : colors.size();
    for (size_t i = 0; i < n; ++i) {
        if (Engine::Material* m = materials[i].Get()) m->SetColor(colors[i]);
    }
    if (materials.size() > colors.size()) {
        Engine::Log::Warning(std::to_string(materials.size() - colors.size()) + " of " +
                                 std::to_string(materials.size()) +
                                 " palette materials have no colour (the palette has " + std::to_string(colors.size()) +
                                 "); they are left as they are",
                             context);
    }
    return n;
}

const std::vector<Engine::Color>* ColorPaletteSo::SchemeColors() const {
    switch (ColorTheoryType) {
        case ColorTheoryTypes::Complementary: return &ComplementaryPalette.Colors;
        case ColorTheoryTypes::Monochromatic: return &MonochromaticPalette.Colors;
        case ColorTheoryTypes::Analogous: return &AnalogousPalette.Colors;
        case ColorTheoryTypes::Triadic: return &TriadicPalette.Colors;
        case ColorTheoryTypes::Tetradic: return &TetradicPalette.Colors;
    }
    // Reached when the stored value matches none of the cases; Initialize then keeps the Colors it
    // has.
    return nullptr;
}

void ColorPaletteSo::Initialize() {
    // A copy: the scheme and the active colours stay independent, also across a reload.
    if (const std::vector<Engine::Color>* scheme = SchemeColors()) Colors = *scheme;
}

void ColorPaletteSo::InitializeMaterials() { ColorMaterials(ColorPaletteMaterials, Colors, this); }

void ColorPaletteManager::InitializeMaterials() {
    // The member ColorPaletteSo hides the type of that name here, hence the Palette:: prefix.
    const Palette::ColorPaletteSo* palette = ColorPaletteSo.Get();
    if (!palette) {
        Engine::Log::Warning("ColorPaletteManager has no palette", this);
        return;
    }
    ColorMaterials(ColorPaletteMaterials, palette->Colors, this);
}

}  // namespace Brindle::Scripts::Palette
