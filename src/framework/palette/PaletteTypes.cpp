// Serialised fields and argument-free methods of the framework's palette area.
#include "framework/palette/PaletteTypes.h"

#include "framework/palette/ColorPalette.h"
#include "platform/scene/TypeBuilder.h"

using namespace Brindle::Scripts::Palette;

namespace {

// Registers one ColorTheory instantiation through pointers to its two members. It is called once
// for each distinct template argument (2, 3 and 4), not once for each alias.
template <class T>
void RegisterTheory(Engine::TypeRegistry& r, const char* name) {
    r.Struct<T>(name).Field("Count", &T::Count).Field("Colors", &T::Colors);
}

}  // namespace

// The enum and the theory structs are registered ahead of ColorPaletteSo, whose fields have those
// types.
void RegisterPaletteTypes(Engine::TypeRegistry& r) {
    // Ties each name to its enumerator; a scheme added to ColorTheoryTypes needs a pair here as
    // well, or it has no registered name.
    r.Enum<ColorTheoryTypes>("ColorTheoryTypes", {{"Complementary", ColorTheoryTypes::Complementary},
                                                  {"Monochromatic", ColorTheoryTypes::Monochromatic},
                                                  {"Analogous", ColorTheoryTypes::Analogous},
                                                  {"Triadic", ColorTheoryTypes::Triadic},
                                                  {"Tetradic", ColorTheoryTypes::Tetradic}});
    // The schemes of two colours share one C++ type, so the registry knows it by its first name.
    RegisterTheory<ComplementaryTheory>(r, "ComplementaryTheory");
    // A different template argument makes a different C++ type, so the schemes of three and four
    // colours each get an entry of their own.
    RegisterTheory<TriadicTheory>(r, "TriadicTheory");
    RegisterTheory<TetradicTheory>(r, "TetradicTheory");

    // MonochromaticPalette and AnalogousPalette are ColorTheory<2> too, so they use the struct
    // registered above as ComplementaryTheory.
    r.Asset<ColorPaletteSo>("ColorPaletteSo")
        .Field("ColorTheoryType", &ColorPaletteSo::ColorTheoryType)
        .Field("ComplementaryPalette", &ColorPaletteSo::ComplementaryPalette)
        .Field("MonochromaticPalette", &ColorPaletteSo::MonochromaticPalette)
        .Field("AnalogousPalette", &ColorPaletteSo::AnalogousPalette)
        .Field("TriadicPalette", &ColorPaletteSo::TriadicPalette)
        .Field("TetradicPalette", &ColorPaletteSo::TetradicPalette)
        .Field("Colors", &ColorPaletteSo::Colors)
        .Field("ColorPaletteMaterials", &ColorPaletteSo::ColorPaletteMaterials)
        .Method("Initialize", &ColorPaletteSo::Initialize)
        .Method("InitializeMaterials", &ColorPaletteSo::InitializeMaterials);
    // The component's material list is separate from the asset's, and its InitializeMaterials is a
    // different function under the same registered name.
    r.Component<ColorPaletteManager>("ColorPaletteManager")
        .Field("ColorPaletteSo", &ColorPaletteManager::ColorPaletteSo)
        .Field("ColorPaletteMaterials", &ColorPaletteManager::ColorPaletteMaterials)
        .Method("InitializeMaterials", &ColorPaletteManager::InitializeMaterials);
}
