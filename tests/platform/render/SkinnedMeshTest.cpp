// The bevelled box (flat faces with their own normals, rounded edges, corner bones) and the skinned
// renderer's drawn mesh: skinned once per change, kept across calls, following its shared mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

// The face of the unit box (pivot at the bottom centre) all three points lie on, as its outward
// normal; zero when there is none.
Vector3 CommonFace(Vector3 a, Vector3 b, Vector3 c) {
    struct Plane {
        Vector3 Normal;
        float Offset;  // where the face plane crosses its axis
    };
    const Plane planes[6] = {{Vector3::Right(), 0.5f}, {Vector3::Left(), 0.5f},    {Vector3::Up(), 1.0f},
                             {Vector3::Down(), 0.0f},  {Vector3::Forward(), 0.5f}, {Vector3::Back(), 0.5f}};
    for (const Plane& p : planes) {
        auto on = [&](Vector3 v) { return std::fabs(Vector3::Dot(v, p.Normal) - p.Offset) < 1e-5f; };
        if (on(a) && on(b) && on(c)) return p.Normal;
    }
    return Vector3::Zero();
}

struct BevelCase {
    float Bevel;
    int Segments;
};

class BevelledBox : public ::testing::TestWithParam<BevelCase> {};

// Flat parts of the faces shade flat (every corner of a triangle on a face plane has that face's
// normal: no diagonal across a stretched face), triangles face out, and the box fills its unit.
TEST_P(BevelledBox, FlatFacesKeepTheirNormalAndTrianglesFaceOut) {
    const BevelCase c = GetParam();
    const Mesh m = Mesh::MakeBevelledBox(c.Bevel, c.Segments);
    ASSERT_EQ(m.Normals.size(), m.Vertices.size());
    ASSERT_EQ(m.BoneWeights.size(), m.Vertices.size());
    Vector3 lo, hi;
    m.Bounds(lo, hi);
    EXPECT_NEAR(lo.x, -0.5f, 1e-5f);
    EXPECT_NEAR(hi.x, 0.5f, 1e-5f);
    EXPECT_NEAR(lo.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hi.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hi.z, 0.5f, 1e-5f);
    const Vector3 centre{0, 0.5f, 0};
    int flat = 0;
    float flatArea = 0.0f;
    for (size_t t = 0; t + 2 < m.Indices.size(); t += 3) {
        const uint32_t i[3] = {m.Indices[t], m.Indices[t + 1], m.Indices[t + 2]};
        const Vector3 a = m.Vertices[i[0]], b = m.Vertices[i[1]], d = m.Vertices[i[2]];
        const Vector3 n = Vector3::Cross(b - a, d - a);
        if (n.Magnitude() < 1e-7f) continue;  // collapsed where the bevel is zero
        EXPECT_GT(Vector3::Dot(n, (a + b + d) / 3.0f - centre), 0.0f) << "triangle " << t / 3 << " faces in";
        const Vector3 face = CommonFace(a, b, d);
        if (face == Vector3::Zero()) continue;
        ++flat;
        flatArea += n.Magnitude() * 0.5f;
        for (uint32_t k : i) {
            EXPECT_LT(Vector3::Distance(m.Normals[k], face), 1e-5f) << "vertex " << k << " on a flat face";
        }
    }
    // The flat parts cover the faces but for the bevel strips.
    const float side = 1.0f - 2.0f * c.Bevel;
    EXPECT_NEAR(flatArea, 6.0f * side * side, 1e-3f);
    EXPECT_GE(flat, 12);
    for (size_t v = 0; v < m.Vertices.size(); ++v) {
        EXPECT_NEAR(m.Normals[v].Magnitude(), 1.0f, 1e-4f);
        // Each vertex follows the bone of the corner on its side (x + 2z + 4y).
        const Vector3 p = m.Vertices[v] - centre;
        const BoneWeight& w = m.BoneWeights[v];
        EXPECT_FLOAT_EQ(w.Weights[0], 1.0f);
        const int bone = w.Bones[0];
        EXPECT_TRUE(std::fabs(p.x) < 1e-4f || ((bone & 1) != 0) == (p.x > 0)) << "vertex " << v;
        EXPECT_TRUE(std::fabs(p.z) < 1e-4f || ((bone & 2) != 0) == (p.z > 0)) << "vertex " << v;
        EXPECT_TRUE(std::fabs(p.y) < 1e-4f || ((bone & 4) != 0) == (p.y > 0)) << "vertex " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BevelledBox,
                         ::testing::Values(BevelCase{0.1f, 2}, BevelCase{0.25f, 1}, BevelCase{0.0f, 2},
                                           BevelCase{0.4f, 4}));

// On the rounded edges a shared position never has two normals (no visible seam between faces).
TEST(BevelledBoxSeams, VerticesThatMeetShadeAlike) {
    const Mesh m = Mesh::MakeBevelledBox(0.2f, 3);
    for (size_t a = 0; a < m.Vertices.size(); ++a) {
        for (size_t b = a + 1; b < m.Vertices.size(); ++b) {
            if (Vector3::Distance(m.Vertices[a], m.Vertices[b]) > 1e-6f) continue;
            EXPECT_LT(Vector3::Distance(m.Normals[a], m.Normals[b]), 1e-4f) << a << " and " << b;
        }
    }
}

// A skinned bevelled box on eight corner bones, bound where the mesh has its corners.
struct CornerBox {
    Testing::TestWorld World;
    SceneObject* Box = nullptr;
    SkinnedMeshRenderer* Skinned = nullptr;

    CornerBox() {
        Box = &World.Create("Box");
        Skinned = &Box->AddComponent<SkinnedMeshRenderer>();
        for (int i = 0; i < 8; ++i) {
            SceneObject& bone = Box->CreateChild("Bone" + std::to_string(i));
            bone.GetTransform().SetLocalPosition(Corner(i, 0.5f));
            Skinned->Bones.emplace_back(&bone.GetTransform());
        }
        Skinned->CaptureBindPoses();
    }
    static Vector3 Corner(int i, float halfWidth) {
        return {(i & 1) ? halfWidth : -halfWidth, (i & 4) ? 1.0f : 0.0f, (i & 2) ? 0.5f : -0.5f};
    }
    void Widen(float halfWidth) {
        for (int i = 0; i < 8; ++i) Skinned->Bones[static_cast<size_t>(i)]->SetLocalPosition(Corner(i, halfWidth));
    }
};

TEST(SkinnedDrawMesh, SkinnedOncePerChangeAndKeptAcrossCalls) {
    CornerBox box;
    const auto first = box.Skinned->DrawMesh();
    ASSERT_NE(first, nullptr);
    const uint32_t version = first->Version;
    const auto again = box.Skinned->DrawMesh();
    EXPECT_EQ(again.get(), first.get()) << "one mesh object for the renderer";
    EXPECT_EQ(again->Version, version) << "nothing moved: not skinned again";

    box.Widen(1.5f);
    const auto wide = box.Skinned->DrawMesh();
    EXPECT_EQ(wide.get(), first.get());
    EXPECT_GT(wide->Version, version) << "a moved bone makes the front end upload again";
    Vector3 lo, hi;
    wide->Bounds(lo, hi);
    EXPECT_NEAR(lo.x, -1.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 1.5f, 1e-4f);
    // Stretched, the flat faces still shade flat and the rounded edges keep their normals.
    const Mesh& source = *box.Skinned->SharedMesh;
    ASSERT_EQ(wide->Normals.size(), source.Normals.size());
    for (size_t v = 0; v < source.Normals.size(); ++v) {
        EXPECT_LT(Vector3::Distance(wide->Normals[v], source.Normals[v]), 1e-4f) << "vertex " << v;
    }

    // Moving the renderer's object moves the bones with it: the local mesh stays the same.
    const uint32_t wideVersion = wide->Version;
    box.Box->GetTransform().SetPosition({3, 0, 1});
    const auto moved = box.Skinned->DrawMesh();
    moved->Bounds(lo, hi);
    EXPECT_NEAR(lo.x, -1.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 1.5f, 1e-4f);
    EXPECT_GE(moved->Version, wideVersion);
}

// A new shared mesh with another vertex count: the drawn mesh takes its counts and triangles.
TEST(SkinnedDrawMesh, FollowsTheSharedMeshWhenItChanges) {
    CornerBox box;
    const auto before = box.Skinned->DrawMesh();
    const size_t boxVertices = before->VertexCount();
    EXPECT_EQ(boxVertices, box.Skinned->SharedMesh->VertexCount());

    box.Skinned->SetPrimitive(PrimitiveType::Cube);
    const auto cube = box.Skinned->DrawMesh();
    EXPECT_EQ(cube->VertexCount(), 24u);
    EXPECT_EQ(cube->Normals.size(), 24u);
    EXPECT_EQ(cube->TriangleCount(), 12u);

    box.Skinned->SetPrimitive(PrimitiveType::BevelledBox);
    box.Skinned->SharedMesh = std::make_shared<const Mesh>(Mesh::MakeBevelledBox(0.2f, 4));
    const auto finer = box.Skinned->DrawMesh();
    EXPECT_EQ(finer->VertexCount(), box.Skinned->SharedMesh->VertexCount());
    EXPECT_EQ(finer->Indices, box.Skinned->SharedMesh->Indices);
    EXPECT_GT(finer->VertexCount(), boxVertices);
}

// A copied renderer (a template instance) skins into a mesh of its own.
TEST(SkinnedDrawMesh, CopiesDrawTheirOwnMesh) {
    CornerBox box;
    const auto original = box.Skinned->DrawMesh();
    const SkinnedMeshRenderer copy(*box.Skinned);
    const auto copied = copy.DrawMesh();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied.get(), original.get());
    EXPECT_EQ(copied->VertexCount(), original->VertexCount());
}

}  // namespace
