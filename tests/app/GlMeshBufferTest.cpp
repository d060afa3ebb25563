// GPU buffers of meshes that change: a skinned renderer keeps one set of buffers however often its
// bones move, and what is drawn follows the new vertices and a new vertex count. Needs a GL
// context (SDL's offscreen driver); runs in a child process like the texture test.
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

#include "GlContext.h"
#include "GlRenderer.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;

constexpr int Size = 64;

bool IsBox(const std::array<uint8_t, 4>& p) { return p[0] > p[2] + 40; }  // red box on a blue background

std::string ChangingMeshesKeepTheirBuffers() {
    Testing::GlContext context(Size, Size);
    if (!context.Ok()) return "";  // no offscreen GL here: nothing to check
    Testing::TestWorld tw;
    tw.World().GetInput().SetScreenSize({Size, Size});
    SceneObject& eye = tw.Create("Eye");
    eye.GetTransform().SetPosition({0, 0.5f, -4});
    Camera& camera = eye.AddComponent<Camera>();
    camera.IsMain = true;
    SceneObject& box = tw.Create("Box");
    auto& skinned = box.AddComponent<SkinnedMeshRenderer>();
    Material red("Red", Color::Red());
    skinned.SetSharedMaterial(&red);
    auto corner = [](int i, float half) {
        return Vector3{(i & 1) ? half : -half, (i & 4) ? 1.0f : 0.0f, (i & 2) ? 0.5f : -0.5f};
    };
    for (int i = 0; i < 8; ++i) {
        SceneObject& bone = box.CreateChild("Bone" + std::to_string(i));
        bone.GetTransform().SetLocalPosition(corner(i, 0.5f));
        skinned.Bones.emplace_back(&bone.GetTransform());
    }
    skinned.CaptureBindPoses();

    Arcade::GlRenderer renderer;
    if (!renderer.Initialize(nullptr)) return "the renderer did not start";
    renderer.SetViewport(Size, Size);
    renderer.Draw(tw.World());
    const size_t buffers = renderer.UploadedMeshCount();
    if (renderer.UploadedIndexCount(*skinned.DrawMesh()) != static_cast<int>(skinned.SharedMesh->Indices.size())) {
        return "the skinned mesh's indices were not uploaded";
    }
    if (!IsBox(Testing::ReadPixel(Size / 2, Size / 2))) return "the box is not drawn in the middle";
    const int side = Size / 2 + 14;  // outside the unit box, inside the widened one
    if (IsBox(Testing::ReadPixel(side, Size / 2))) return "the unit box reaches too far";

    for (int frame = 0; frame < 5; ++frame) {
        for (int i = 0; i < 8; ++i)
            skinned.Bones[static_cast<size_t>(i)]->SetLocalPosition(corner(i, 0.6f + 0.2f * static_cast<float>(frame)));
        renderer.Draw(tw.World());
        if (renderer.UploadedMeshCount() != buffers) return "a moving skinned mesh made new buffers";
    }
    if (!IsBox(Testing::ReadPixel(side, Size / 2))) return "the widened box was not drawn with its new vertices";

    skinned.SetPrimitive(PrimitiveType::Cube);
    renderer.Draw(tw.World());
    if (renderer.UploadedIndexCount(*skinned.DrawMesh()) != 36) return "the cube's index count was not uploaded";
    if (renderer.UploadedMeshCount() != buffers) return "a new vertex count made new buffers";
    return "";
}

TEST(GlMeshBuffers, SkinnedMeshesKeepOneSetOfBuffersAndDrawTheirNewVertices) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Testing::ExitWithProblem(ChangingMeshesKeepTheirBuffers()), ::testing::ExitedWithCode(0), "ok");
}

}  // namespace
