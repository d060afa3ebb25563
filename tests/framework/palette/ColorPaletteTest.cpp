// Colour palettes: the active scheme copied, materials coloured, short colour lists.
#include "framework/palette/ColorPalette.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::Palette;
using Engine::Color;

namespace {

// Checks how a palette's chosen scheme reaches materials. Initialize copies the scheme picked by
// ColorTheoryType into Colors, and InitializeMaterials then hands those out to the materials by
// index, so the order of the two calls matters. The fixture's materials start grey, so an
// untouched one can be told from one coloured red, green or blue.
class Palettes : public ::testing::Test {
protected:
    ColorPaletteSo palette;
    // Owns the materials that the lists under test only refer to; tests read the results here by
    // index.
    std::vector<std::unique_ptr<Engine::Material>> owned;
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};

    // Appends to owned, so owned[i] matches the returned list only for the first call in a test.
    std::vector<Engine::Ref<Engine::Material>> Materials(int n) {
        std::vector<Engine::Ref<Engine::Material>> out;
        for (int i = 0; i < n; ++i) {
            owned.push_back(std::make_unique<Engine::Material>("M", grey));
            out.emplace_back(owned.back().get());
        }
        return out;
    }
};

TEST_F(Palettes, TheTriadicSchemeColoursThreeMaterialsInOrder) {
    palette.ColorTheoryType = ColorTheoryTypes::Triadic;
    palette.TriadicPalette.Colors = {red, green, blue};
    // A second filled scheme: if it were picked instead of the triadic one, the materials would
    // stay grey.
    palette.ComplementaryPalette.Colors = {grey, grey};
    palette.ColorPaletteMaterials = Materials(3);
    palette.Initialize();
    palette.InitializeMaterials();
    EXPECT_EQ(owned[0]->GetColor(), red);
    EXPECT_EQ(owned[1]->GetColor(), green);
    EXPECT_EQ(owned[2]->GetColor(), blue);
}

TEST_F(Palettes, SwitchingTheSchemeWithoutInitializeKeepsTheColours) {
    palette.TetradicPalette.Colors = {red, green, blue, grey};
    palette.Colors = {blue};
    palette.ColorTheoryType = ColorTheoryTypes::Tetradic;
    // Changing the type alone leaves the active colours as they were; they change only through
    // Initialize.
    EXPECT_EQ(palette.Colors, (std::vector<Color>{blue}));
    palette.ColorTheoryType = static_cast<ColorTheoryTypes>(9);
    palette.Initialize();
    EXPECT_EQ(palette.Colors, (std::vector<Color>{blue})) << "an unknown scheme changes nothing";
}

TEST_F(Palettes, TheActiveColoursAreACopyOfTheScheme) {
    palette.ColorTheoryType = ColorTheoryTypes::Analogous;
    palette.AnalogousPalette.Colors = {red, green};
    palette.Initialize();
    // Edits the scheme after the copy was made; the active colour must stay red.
    palette.AnalogousPalette.Colors[0] = blue;
    EXPECT_EQ(palette.Colors[0], red);
}

TEST_F(Palettes, AnEmptyMaterialListChangesNothing) {
    palette.Colors = {red};
    Engine::LogCapture log;
    palette.InitializeMaterials();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Palettes, MoreMaterialsThanColoursColourTheShorterListAndLogOnce) {
    palette.Colors = {red, green};
    palette.ColorPaletteMaterials = Materials(4);
    Engine::LogCapture log;
    // Two colours for four materials: the first two are coloured, the last two keep their grey.
    palette.InitializeMaterials();
    EXPECT_EQ(owned[0]->GetColor(), red);
    EXPECT_EQ(owned[1]->GetColor(), green);
    EXPECT_EQ(owned[2]->GetColor(), grey);
    EXPECT_EQ(owned[3]->GetColor(), grey);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("2 of 4"));
}

TEST_F(Palettes, TheManagerColoursItsOwnMaterialsFromThePalette) {
    Testing::TestWorld tw;
    auto& manager = tw.Create("Palette").AddComponent<ColorPaletteManager>();
    // The manager has a material list of its own, separate from the palette's, which stays empty
    // here.
    manager.ColorPaletteMaterials = Materials(2);
    Engine::LogCapture log;
    manager.InitializeMaterials();  // no palette: warned, nothing coloured
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    // Set directly, so no Initialize is needed. With three colours for two materials, green goes
    // unused.
    palette.Colors = {blue, red, green};
    manager.ColorPaletteSo = &palette;
    manager.InitializeMaterials();
    EXPECT_EQ(owned[0]->GetColor(), blue);
    EXPECT_EQ(owned[1]->GetColor(), red);
}

}  // namespace
