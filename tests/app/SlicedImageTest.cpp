// Geometry of sliced and tiled UI images: borders keep their size, middles stretch or repeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "UiDrawer.h"

namespace {

using namespace Engine;
using Arcade::SlicedTriangles;
using Arcade::UiVertex;

// Distinct x (or y) edges of the quads, in rectangle fractions, and the texture u (or v) at each.
std::set<float> Edges(const std::vector<UiVertex>& v, bool y) {
    std::set<float> out;
    for (const UiVertex& p : v) out.insert(y ? p.Position.y : p.Position.x);
    return out;
}

float Area(const std::vector<UiVertex>& v) {
    float total = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].Position, b = v[i + 1].Position, c = v[i + 2].Position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

TEST(SlicedImage, BordersKeepTheirSizeAndTheMiddleStretches) {
    // A 64 x 64 sprite with 16-pixel borders drawn 400 x 100.
    const auto v = SlicedTriangles({400, 100}, {0, 0, 64, 64}, {64, 64}, {16, 16, 16, 16}, false);
    ASSERT_EQ(v.size(), 9u * 6u);
    EXPECT_NEAR(Area(v), 1.0f, 1e-4f) << "covers the rectangle exactly once";
    const std::set<float> xs = Edges(v, false);
    const std::vector<float> wantX{0.0f, 16.0f / 400.0f, 384.0f / 400.0f, 1.0f};
    ASSERT_EQ(xs.size(), wantX.size());
    size_t i = 0;
    for (float x : xs) EXPECT_NEAR(x, wantX[i++], 1e-5f);
    // The corner quad shows exactly the sprite's corner pixels.
    for (const UiVertex& p : v) {
        if (p.Position.x <= 16.0f / 400.0f + 1e-6f && p.Position.y <= 16.0f / 100.0f + 1e-6f) {
            EXPECT_LE(p.Uv.x, 0.25f + 1e-6f);
            EXPECT_LE(p.Uv.y, 0.25f + 1e-6f);
        }
    }
}

TEST(SlicedImage, BordersWiderThanTheRectangleShrinkToFit) {
    const auto v = SlicedTriangles({20, 20}, {0, 0, 64, 64}, {64, 64}, {16, 16, 16, 16}, false);
    EXPECT_NEAR(Area(v), 1.0f, 1e-4f);
    const std::set<float> xs = Edges(v, false);
    EXPECT_EQ(xs.size(), 3u) << "left and right halves, no middle";
    EXPECT_NEAR(*std::next(xs.begin()), 0.5f, 1e-5f);
}

TEST(SlicedImage, ASpriteInsideAnAtlasMapsToItsOwnPixels) {
    const auto v = SlicedTriangles({100, 100}, {64, 32, 32, 32}, {128, 64}, {}, false);
    ASSERT_EQ(v.size(), 6u);
    for (const UiVertex& p : v) {
        EXPECT_GE(p.Uv.x, 0.5f - 1e-6f);
        EXPECT_LE(p.Uv.x, 0.75f + 1e-6f);
        EXPECT_GE(p.Uv.y, 0.5f - 1e-6f);
    }
}

TEST(TiledImage, RepeatsAtSpriteSizeAndCutsTheLastTile) {
    // A 32-pixel sprite over 100 units: three whole tiles and a cut one of 4 units each way.
    const auto v = SlicedTriangles({100, 64}, {0, 0, 32, 32}, {32, 32}, {}, true);
    EXPECT_EQ(v.size(), 4u * 2u * 6u);
    EXPECT_NEAR(Area(v), 1.0f, 1e-4f);
    float maxU = 0;
    for (const UiVertex& p : v) {
        if (p.Position.x > 0.97f) maxU = std::max(maxU, p.Uv.x);
    }
    EXPECT_NEAR(maxU, 4.0f / 32.0f, 1e-4f) << "the cut tile shows the first 4 pixels";
}

TEST(TiledImage, TinySpritesAreCappedInTileCount) {
    const auto v = SlicedTriangles({10000, 10}, {0, 0, 1, 1}, {1, 1}, {}, true);
    EXPECT_LE(v.size(), static_cast<size_t>(Arcade::MaxTilesPerAxis) * 10u * 6u);
    EXPECT_NEAR(Area(v), 1.0f, 1e-3f);
    // With borders too, both borders and the capped tiles still cover the whole rectangle, drawn
    // into a vector that held another image's triangles.
    std::vector<UiVertex> kept = v;
    Arcade::SlicedTriangles({10000, 9000}, {0, 0, 3, 3}, {3, 3}, {1, 1, 1, 1}, true, kept);
    EXPECT_NEAR(Area(kept), 1.0f, 1e-3f);
    float maxX = 0, maxY = 0;
    for (const UiVertex& p : kept) {
        maxX = std::max(maxX, p.Position.x);
        maxY = std::max(maxY, p.Position.y);
    }
    EXPECT_FLOAT_EQ(maxX, 1.0f) << "the right border is drawn";
    EXPECT_FLOAT_EQ(maxY, 1.0f) << "the top border is drawn";
}

TEST(SlicedImage, EmptyRectanglesDrawNothing) {
    EXPECT_TRUE(SlicedTriangles({0, 50}, {0, 0, 64, 64}, {64, 64}, {8, 8, 8, 8}, false).empty());
    EXPECT_TRUE(SlicedTriangles({50, -5}, {0, 0, 64, 64}, {64, 64}, {8, 8, 8, 8}, true).empty());
}

}  // namespace
