// Closed meshes skip their back faces, whichever way a model file winds its triangles and
// however its object is mirrored: the face towards the camera is drawn, never the inside of the
// far one. An open mesh (drawn from both sides) is the picture to match. Needs a GL context
// (SDL's offscreen driver); runs in a child process like the other GL tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "GlContext.h"
#include "GlRenderer.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshWinding.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

constexpr int Size = 64;

Mesh Reversed(Mesh m) {
    for (size_t t = 0; t + 2 < m.Indices.size(); t += 3) std::swap(m.Indices[t + 1], m.Indices[t + 2]);
    return m;
}

// A cube without one triangle of its far face: open, so drawn from both sides.
Mesh OpenCube() {
    Mesh m = Mesh::MakeCube();
    m.Indices.erase(m.Indices.begin(), m.Indices.begin() + 3);  // the first face is the +z one, away from the eye
    return m;
}

struct CullCase {
    const char* What;
    std::shared_ptr<const Mesh> Shape;
    Vector3 Scale;
};

std::string ClosedMeshesShowTheirNearFaces() {
    Testing::GlContext context(Size, Size);
    if (!context.Ok()) return "";  // no offscreen GL here: nothing to check
    Testing::TestWorld tw;
    tw.World().GetInput().SetScreenSize({Size, Size});
    SceneObject& eye = tw.Create("Eye");
    eye.GetTransform().SetPosition({0, 0, -4});
    Camera& camera = eye.AddComponent<Camera>();
    camera.IsMain = true;
    Material red("Red", Color::Red());
    Arcade::GlRenderer renderer;
    if (!renderer.Initialize(nullptr)) return "the renderer did not start";
    renderer.SetViewport(Size, Size);

    auto draw = [&](const std::shared_ptr<const Mesh>& shape, Vector3 scale) {
        SceneObject& box = tw.Create("Box");
        box.GetTransform().SetLocalScale(scale);
        box.AddComponent<MeshFilter>(shape);
        box.AddComponent<MeshRenderer>().SetSharedMaterial(&red);
        renderer.Draw(tw.World());
        const std::array<uint8_t, 4> seen = Testing::ReadPixel(Size / 2, Size / 2);
        tw.World().DestroyNow(box);
        return seen;
    };
    auto open = std::make_shared<const Mesh>(OpenCube());
    if (ClosedMeshWinding(*open) != MeshWinding::Open) return "the reference cube is not open";
    const std::array<uint8_t, 4> expected = draw(open, Vector3::One());
    if (expected[0] < 60) return "the reference cube is not drawn";

    const CullCase cases[] = {
        {"a closed cube", Mesh::Primitive(PrimitiveType::Cube), Vector3::One()},
        {"a cube wound the other way", std::make_shared<const Mesh>(Reversed(Mesh::MakeCube())), Vector3::One()},
        {"a mirrored cube", Mesh::Primitive(PrimitiveType::Cube), {-1, 1, 1}},
        {"a mirrored cube wound the other way", std::make_shared<const Mesh>(Reversed(Mesh::MakeCube())), {1, 1, -1}},
    };
    for (const CullCase& c : cases) {
        const std::array<uint8_t, 4> seen = draw(c.Shape, c.Scale);
        for (size_t k = 0; k < 3; ++k) {
            if (std::abs(seen[k] - expected[k]) > 3) {
                return std::string(c.What) + " shows another face than the open cube (" + std::to_string(seen[0]) +
                       " red, expected " + std::to_string(expected[0]) + ")";
            }
        }
    }
    return "";
}

TEST(GlFaceCulling, ClosedMeshesShowTheirNearFacesWhateverTheirWindingOrMirroring) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Testing::ExitWithProblem(ClosedMeshesShowTheirNearFaces()), ::testing::ExitedWithCode(0), "ok");
}

}  // namespace
