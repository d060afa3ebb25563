// Renderers of one mesh draw in one instanced call, and the batch follows them from frame to
// frame: a recoloured one changes colour alone, a disabled or destroyed one is gone, a new mesh
// gets its own call. Needs a GL context (SDL's offscreen driver); runs in a child process like
// the other GL tests.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GlContext.h"
#include "GlRenderer.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

constexpr int Size = 64;
constexpr int Side = 14;  // pixels from the middle to a side cube's centre (1.5 m at 6 m)

bool Dominant(const std::array<uint8_t, 4>& p, size_t channel) {
    for (size_t k = 0; k < 3; ++k) {
        if (k != channel && p[channel] < p[k] + 40) return false;
    }
    return true;
}
bool IsRed(const std::array<uint8_t, 4>& p) { return Dominant(p, 0); }
bool IsGreen(const std::array<uint8_t, 4>& p) { return Dominant(p, 1); }

std::string BatchesFollowTheirRenderers() {
    Testing::GlContext context(Size, Size);
    if (!context.Ok()) return "";  // no offscreen GL here: nothing to check
    Testing::TestWorld tw;
    tw.World().GetInput().SetScreenSize({Size, Size});
    SceneObject& eye = tw.Create("Eye");
    eye.GetTransform().SetPosition({0, 0, -6});
    Camera& camera = eye.AddComponent<Camera>();
    camera.IsMain = true;
    Material red("Red", Color::Red());
    MeshRenderer* cubes[3] = {};
    for (int i = 0; i < 3; ++i) {
        SceneObject& box = tw.Create("Box" + std::to_string(i));
        box.GetTransform().SetPosition({1.5f * static_cast<float>(i - 1), 0, 0});
        box.AddComponent<MeshFilter>(PrimitiveType::Cube);
        cubes[i] = &box.AddComponent<MeshRenderer>();
        cubes[i]->SetSharedMaterial(&red);
    }
    Arcade::GlRenderer renderer;
    if (!renderer.Initialize(nullptr)) return "the renderer did not start";
    renderer.SetViewport(Size, Size);
    auto sides = [&](auto&& test) {
        return static_cast<int>(test(Testing::ReadPixel(Size / 2 - Side, Size / 2))) +
               static_cast<int>(test(Testing::ReadPixel(Size / 2 + Side, Size / 2)));
    };

    renderer.Draw(tw.World());
    if (!IsRed(Testing::ReadPixel(Size / 2, Size / 2)) || sides(IsRed) != 2) return "the three red cubes are not drawn";
    // The shadow map's call and the camera's.
    if (renderer.LastDrawCalls() != 2) {
        return "three cubes of one mesh took " + std::to_string(renderer.LastDrawCalls()) + " draw calls, not 2";
    }

    cubes[1]->GetMaterial()->SetColor(Color::Green());
    renderer.Draw(tw.World());
    if (!IsGreen(Testing::ReadPixel(Size / 2, Size / 2))) return "the recoloured cube is not green";
    if (sides(IsRed) != 2) return "the recolour reached the other cubes";
    if (renderer.LastDrawCalls() != 2) return "a recoloured cube left its batch";

    cubes[0]->SetEnabled(false);
    renderer.Draw(tw.World());
    if (sides(IsRed) != 1) return "a disabled cube is still drawn";
    tw.World().DestroyNow(cubes[2]->Owner());
    renderer.Draw(tw.World());
    if (sides(IsRed) != 0) return "a destroyed cube is still drawn";
    if (!IsGreen(Testing::ReadPixel(Size / 2, Size / 2))) return "the cube left alone is not drawn";

    SceneObject& ball = tw.Create("Ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.AddComponent<MeshFilter>(PrimitiveType::Sphere);
    ball.AddComponent<MeshRenderer>().SetSharedMaterial(&red);
    renderer.Draw(tw.World());
    if (renderer.LastDrawCalls() != 4) return "another mesh does not get calls of its own";
    return "";
}

TEST(GlBatching, OneCallPerMeshThatFollowsColoursEnablingAndDestruction) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Testing::ExitWithProblem(BatchesFollowTheirRenderers()), ::testing::ExitedWithCode(0), "ok");
}

}  // namespace
