#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Image.h"

using namespace Engine;

namespace {

// Area of the drawn triangles (normalised, so the whole rectangle is 1).
float Area(const std::vector<Vector2>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

struct FillCase {
    const char* Name;
    FillMethod Method;
    int Origin;
    bool Clockwise;
    float Amount;
    float ExpectedArea;
    Vector2 Inside;   // a point that must be drawn
    Vector2 Outside;  // a point that must not
};

// gtest prints the case by its name, not as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.Name; }

class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, DrawsThePartGivenByAmountAndOrigin) {
    const FillCase& c = GetParam();
    Image image;
    image.SetImageType(ImageType::Filled);
    image.SetFillMethod(c.Method);
    image.FillOrigin = c.Origin;
    image.FillClockwise = c.Clockwise;
    image.SetFillAmount(c.Amount);
    EXPECT_NEAR(Area(image.FillTriangles()), c.ExpectedArea, 1e-4f);
    EXPECT_TRUE(image.IsFilledAt(c.Inside));
    EXPECT_FALSE(image.IsFilledAt(c.Outside));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.75f, 0.75f, {0.5f, 0.7f}, {0.5f, 0.8f}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.7f}},
        // Radial 360 from the top, clockwise: a quarter covers the top-right quadrant.
        FillCase{"Radial360QuarterFromTop", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.7f, 0.7f}, {0.3f, 0.7f}},
        FillCase{"Radial360HalfFromBottomCounterClockwise",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.5f,
                 0.5f,
                 {0.8f, 0.3f},
                 {0.2f, 0.3f}},
        // An eighth of a turn from the top covers a triangle of an eighth of the square.
        FillCase{"Radial360Eighth", FillMethod::Radial360, 2, true, 0.125f, 0.125f, {0.55f, 0.9f}, {0.9f, 0.55f}},
        FillCase{"Radial90HalfFromBottomLeft", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {0.3f, 0.9f}, {0.9f, 0.3f}},
        FillCase{"Radial180HalfFromBottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{"Radial180HalfFromLeftCounterClockwise",
                 FillMethod::Radial180,
                 1,
                 false,
                 0.5f,
                 0.5f,
                 {0.5f, 0.2f},
                 {0.5f, 0.8f}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(Image, FillAmountIsLimitedAndEmptyDrawsNothing) {
    Image image;
    image.SetImageType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.GetFillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.GetFillAmount(), 0.0f);
    EXPECT_TRUE(image.FillTriangles().empty());
    std::vector<Vector2> kept(7, Vector2{9, 9});  // the triangles of the image drawn before
    image.FillTriangles(kept);
    EXPECT_TRUE(kept.empty()) << "what the vector held is replaced, not added to";
    EXPECT_FALSE(image.IsFilledAt({0, 0}));
    image.SetImageType(ImageType::Simple);
    EXPECT_NEAR(Area(image.FillTriangles()), 1.0f, 1e-6f) << "a simple image ignores the fill";
}

}  // namespace
