// Costs of the headless render and UI model: UI hit testing and layout for a screenful of
// elements, camera projections, and CPU skinning of the bevelled box.
#include <benchmark/benchmark.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace {

// A canvas with `count` buttons in a grid of panels (two levels deep, like a real HUD).
struct UiScene {
    World world;
    Canvas* canvas = nullptr;

    explicit UiScene(int count) {
        Scene& scene = world.CreateScene("Bench");
        SceneObject& c = scene.CreateObject("Canvas");
        c.AddComponent<RectTransform>();
        canvas = &c.AddComponent<Canvas>();
        for (int i = 0; i < count; ++i) {
            SceneObject& panel = c.CreateChild("Panel");
            auto& prt = panel.AddComponent<RectTransform>();
            prt.SetAnchors({0, 0}, {0, 0});
            prt.SetSizeDelta({100, 60});
            prt.SetAnchoredPosition({60.0f + static_cast<float>(i % 9) * 110.0f, 40.0f + static_cast<float>(i / 9) * 70.0f});
            SceneObject& b = panel.CreateChild("Button");
            auto& brt = b.AddComponent<RectTransform>();
            brt.SetAnchors({0, 0}, {1, 1});
            brt.SetSizeDelta({-8, -8});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
        }
        canvas->Refresh();
    }
};

void BM_UiRaycastTopmost(benchmark::State& state) {
    UiScene ui(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 37;
        benchmark::DoNotOptimize(EventSystem::RaycastTopmost(ui.world, {x, 500}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiRaycastTopmost)->Arg(50)->Arg(200);

void BM_CanvasRefresh(benchmark::State& state) {
    UiScene ui(static_cast<int>(state.range(0)));
    for (auto _ : state) ui.canvas->Refresh();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CanvasRefresh)->Arg(50)->Arg(200);

void BM_CameraWorldToScreen(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    SceneObject& o = scene.CreateObject("Cam");
    o.GetTransform().SetPosition({0, 9, -11});
    o.GetTransform().LookAt(Vector3{0, 0, 0});
    Camera& cam = o.AddComponent<Camera>();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        benchmark::DoNotOptimize(cam.WorldToScreenPoint({t, 0, 1}));
    }
}
BENCHMARK(BM_CameraWorldToScreen);

void BM_SkinBevelledBox(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    SceneObject& box = scene.CreateObject("Box");
    auto& skinned = box.AddComponent<SkinnedMeshRenderer>();
    skinned.SharedMesh = std::make_shared<Mesh>(Mesh::MakeBevelledBox());
    for (int i = 0; i < 8; ++i) {
        SceneObject& bone = box.CreateChild("Bone");
        bone.GetTransform().SetLocalPosition({(i & 1) ? 0.5f : -0.5f, (i & 4) ? 1.0f : 0.0f, (i & 2) ? 0.5f : -0.5f});
        skinned.Bones.emplace_back(&bone.GetTransform());
    }
    skinned.CaptureBindPoses();
    for (auto _ : state) benchmark::DoNotOptimize(skinned.SkinnedVertices());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(skinned.SharedMesh->VertexCount()));
}
BENCHMARK(BM_SkinBevelledBox);

}  // namespace

BENCHMARK_MAIN();
