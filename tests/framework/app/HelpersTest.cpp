// Vector, transform and layer-mask helpers; first-letter upper-casing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/app/Extensions.h"
#include "framework/app/SO_Utility.h"
#include "support/TestWorld.h"

using namespace Brindle::Scripts::Extensions;
using Engine::Vector3;

namespace {

// Each With call starts from the same unchanged v, so the results show that only the named
// component differs.
TEST(Vector3Extensions, ReplaceAddAndMeasure) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extensions::WithX(v, 9), (Vector3{9, 2, 3}));
    EXPECT_EQ(Vector3Extensions::WithY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(Vector3Extensions::WithZ(v, 9), (Vector3{1, 2, 9}));
    EXPECT_EQ(Vector3Extensions::WithAddedX(v, 1), (Vector3{2, 2, 3}));
    EXPECT_EQ(Vector3Extensions::WithAddedY(v, 1), (Vector3{1, 3, 3}));
    EXPECT_EQ(Vector3Extensions::WithAddedZ(v, 1), (Vector3{1, 2, 4}));
    EXPECT_EQ(Vector3Extensions::FromThisTo(v, {4, 6, 3}), (Vector3{3, 4, 0}));
    // The offset is (3, 4, 0) with length 5, which gives 3/5 = 0.6 and 4/5 = 0.8.
    const Vector3 d = Vector3Extensions::DirectionTo(v, {4, 6, 3});
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    // The points are about 0.000005 apart; dividing by so small a length is avoided by returning
    // zero.
    EXPECT_EQ(Vector3Extensions::DirectionTo(v, {1, 2, 3.000005f}), Vector3::Zero()) << "too close to have a direction";
    EXPECT_EQ(Vector3Extensions::ToVector2(v, VectorPlane::XY), (Engine::Vector2{1, 2}));
    EXPECT_EQ(Vector3Extensions::ToVector2(v, VectorPlane::XZ), (Engine::Vector2{1, 3}));
    // 5 is neither XY nor XZ; a value outside the two falls back to XZ, hence (1, 3).
    EXPECT_EQ(Vector3Extensions::ToVector2(v, static_cast<VectorPlane>(5)), (Engine::Vector2{1, 3}));
}

TEST(TransformExtensions, ChangeOneComponentOfTheWorldPosition) {
    Testing::TestWorld tw;
    auto& parent = tw.Create("Parent");
    // An offset and scaled parent makes local and world positions differ, so a helper that wrote
    // the local position would fail.
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = parent.CreateChild("Child");
    child.GetTransform().SetPosition({11, 1, 1});
    Engine::Transform& t = child.GetTransform();
    // Traced in world space from (11, 1, 1): x becomes 5 and then 6, y becomes 3, z becomes -1.
    TransformExtensions::SetX(t, 5);
    TransformExtensions::AddY(t, 2);
    TransformExtensions::SetZ(t, -1);
    TransformExtensions::AddX(t, 1);
    const Vector3 p = t.Position();
    // A tolerance is needed because the position passes through the parent's offset and scale.
    EXPECT_NEAR(p.x, 6, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(p.z, -1, 1e-4);
}

TEST(LayerMaskExtensions, ContainsTakesTheLayerModulo32) {
    // Bits 0 and 3 are set.
    const Engine::LayerMask mask(0b1001u);
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 0));
    EXPECT_FALSE(LayerMaskExtensions::Contains(mask, 1));
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 3));
    // 35 modulo 32 is 3, and layer 3 is in the mask.
    EXPECT_TRUE(LayerMaskExtensions::Contains(mask, 35));
}

TEST(SO_Utility, UpperCasesTheFirstCharacterOnly) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // The accented, Greek and Cyrillic letters take two bytes in UTF-8, so changing the first byte
    // alone would not do. A digit and ß come back unchanged, and later words keep their case.
    const Case cases[] = {{"abc", "Abc"},       {"Abc", "Abc"},
                          {"1abc", "1abc"},     {"éclair", "Éclair"},
                          {"ßx", "ßx"},         {"ährenfeld aber", "Ährenfeld aber"},
                          {"žiga", "Žiga"},     {"ωmega", "Ωmega"},
                          {"яблоко", "Яблоко"}, {"a", "A"}};
    for (const Case& c : cases) EXPECT_EQ(SO_Utility::FirstCharToUpper(std::string(c.In)), c.Out) << c.In;
}

TEST(SO_Utility, RefusesEmptyAndMissingInput) {
    // Written out instead of using EXPECT_THROW because the message is checked as well as the
    // type.
    try {
        (void)SO_Utility::FirstCharToUpper(std::string());
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "input cannot be empty");
    }
    // The cast gives the null its pointer type; it must be refused with the same exception type as
    // empty text.
    EXPECT_THROW((void)SO_Utility::FirstCharToUpper(static_cast<const char*>(nullptr)), std::invalid_argument);
}

}  // namespace
