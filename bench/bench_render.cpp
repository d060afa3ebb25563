// Costs of the headless render and UI model: UI hit testing and layout for a screenful of
// elements, camera projections, and CPU skinning of the bevelled box.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"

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

struct ScreenRect {
    float MinX, MinY, MaxX, MaxY;
    bool Contains(Vector2 p) const { return p.x >= MinX && p.y >= MinY && p.x <= MaxX && p.y <= MaxY; }
};

// A canvas with `count` buttons in a grid of panels (two levels deep, like a real HUD).
struct UiScene {
    World world;
    Canvas* canvas = nullptr;
    std::vector<Image*> buttons;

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
            prt.SetAnchoredPosition(
                {60.0f + static_cast<float>(i % 9) * 110.0f, 40.0f + static_cast<float>(i / 9) * 70.0f});
            SceneObject& b = panel.CreateChild("Button");
            auto& brt = b.AddComponent<RectTransform>();
            brt.SetAnchors({0, 0}, {1, 1});
            brt.SetSizeDelta({-8, -8});
            buttons.push_back(&b.AddComponent<Image>());
            b.AddComponent<Button>();
        }
        SceneObject& events = scene.CreateObject("EventSystem");
        events.AddComponent<EventSystem>();
        canvas->Refresh();
    }

    std::vector<ScreenRect> ButtonRects() const {
        std::vector<ScreenRect> out;
        for (Image* image : buttons) {
            Vector3 corners[4];
            image->GetRectTransform()->GetWorldCorners(corners);
            out.push_back({corners[0].x, corners[0].y, corners[2].x, corners[2].y});
        }
        return out;
    }
};

// One frame, so the world's lists and the UI's caches are as in a running game.
void StepOnce(UiScene& ui) { ui.world.Step(1.0f / 60.0f); }

void BM_UiRaycastTopmost(benchmark::State& state) {
    UiScene ui(static_cast<int>(state.range(0)));
    StepOnce(ui);
    std::vector<ScreenRect> rects = ui.ButtonRects();
    benchmark::DoNotOptimize(EventSystem::RaycastTopmost(ui.world, {10, 10}));  // caches and scratch warm
    float x = 0;
    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        x = x > 1000 ? 0 : x + 37;
        const Vector2 p{x, 500};
        split.Measure(state, [&] { benchmark::DoNotOptimize(EventSystem::RaycastTopmost(ui.world, p)); });
        split.MeasureFloor([&] {
            const ScreenRect* top = nullptr;
            for (const ScreenRect& r : rects) {
                if (r.Contains(p)) top = &r;
            }
            benchmark::DoNotOptimize(top);
        });
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, 1.0);
    state.counters["us_per_test"] = split.Work / static_cast<double>(state.iterations()) * 1e6;
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
BENCHMARK(BM_UiRaycastTopmost)->Arg(50)->Arg(200)->UseManualTime();

// The canvas's late-frame refresh when nothing changed. Floor: one plain pass over the elements'
// rectangles (what any per-frame look at the elements costs). Goal: no more than that pass, and
// 0 allocations.
void BM_CanvasRefreshUnchanged(benchmark::State& state) {
    UiScene ui(static_cast<int>(state.range(0)));
    StepOnce(ui);
    std::vector<ScreenRect> rects = ui.ButtonRects();
    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        split.Measure(state, [&] { ui.canvas->LateUpdate(); });
        split.MeasureFloor([&] {
            // The canvas holds two elements per button (the button and its panel).
            float sum = 0;
            for (int pass = 0; pass < 2; ++pass) {
                for (const ScreenRect& r : rects) sum += r.MaxX - r.MinX;
            }
            benchmark::DoNotOptimize(sum);
        });
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, static_cast<double>(state.range(0)), 1.0);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
BENCHMARK(BM_CanvasRefreshUnchanged)->Arg(50)->Arg(200)->UseManualTime();

// The same refresh when the screen size changes every time: every element is laid out again.
// Floor: the layout formulas over the same elements in plain arrays. 0 allocations.
void BM_CanvasRefresh(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    UiScene ui(count);
    StepOnce(ui);
    struct Layout {
        float AnchorMinX, AnchorMinY, AnchorMaxX, AnchorMaxY, SizeX, SizeY, PosX, PosY;
        float OutX, OutY, OutW, OutH;
    };
    std::vector<Layout> floor(static_cast<size_t>(count) * 2);
    for (size_t i = 0; i < floor.size(); ++i)
        floor[i] = {0, 0, (i & 1) ? 1.0f : 0.0f, (i & 1) ? 1.0f : 0.0f, 100, 60, 5, 5, 0, 0, 0, 0};
    bool wide = true;  // the scene starts on the 1080 x 1920 screen: the first refresh changes it
    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        wide = !wide;
        const Vector2 screen = wide ? Vector2{1080, 1920} : Vector2{1080, 2340};
        ui.world.GetInput().SetScreenSize(screen);
        split.Measure(state, [&] { ui.canvas->LateUpdate(); });
        split.MeasureFloor([&] {
            // Each panel in the screen, each button in its panel.
            for (size_t i = 0; i < floor.size(); ++i) {
                Layout& l = floor[i];
                const float pw = (i & 1) ? floor[i - 1].OutW : screen.x;
                const float ph = (i & 1) ? floor[i - 1].OutH : screen.y;
                l.OutW = pw * (l.AnchorMaxX - l.AnchorMinX) + l.SizeX;
                l.OutH = ph * (l.AnchorMaxY - l.AnchorMinY) + l.SizeY;
                l.OutX = pw * l.AnchorMinX + l.PosX;
                l.OutY = ph * l.AnchorMinY + l.PosY;
            }
            benchmark::DoNotOptimize(floor.data());
        });
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, static_cast<double>(count));
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
BENCHMARK(BM_CanvasRefresh)->Arg(50)->Arg(200)->UseManualTime();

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

// The drawn mesh of a skinned box whose corner bones move every frame (a breathing box): skinned
// positions and normals into the renderer's one kept mesh. Floor: the same vertices and normals
// each through one matrix into plain arrays. Goal: within 4x of that, and 0 allocations.
void BM_SkinnedDrawMeshMoving(benchmark::State& state) {
    World world;
    Scene& scene = world.CreateScene("Bench");
    SceneObject& box = scene.CreateObject("Box");
    auto& skinned = box.AddComponent<SkinnedMeshRenderer>();
    std::vector<Transform*> bones;
    for (int i = 0; i < 8; ++i) {
        SceneObject& bone = box.CreateChild("Bone");
        bone.GetTransform().SetLocalPosition({(i & 1) ? 0.5f : -0.5f, (i & 4) ? 1.0f : 0.0f, (i & 2) ? 0.5f : -0.5f});
        skinned.Bones.emplace_back(&bone.GetTransform());
        bones.push_back(&bone.GetTransform());
    }
    skinned.CaptureBindPoses();
    const Mesh& source = *skinned.SharedMesh;
    std::vector<Vector3> floorPositions(source.VertexCount()), floorNormals(source.VertexCount());
    benchmark::DoNotOptimize(skinned.DrawMesh());  // the kept mesh and scratch made
    float t = 0;
    Bench::Split split;
    const long long before = BenchAlloc::Count();
    for (auto _ : state) {
        t += 0.01f;
        for (size_t i = 0; i < bones.size(); ++i) {
            Vector3 p = bones[i]->LocalPosition();
            p.x = ((i & 1) ? 0.5f : -0.5f) * (1.5f + 0.5f * std::sin(t));
            bones[i]->SetLocalPosition(p);
        }
        split.Measure(state, [&] { benchmark::DoNotOptimize(skinned.DrawMesh()); });
        split.MeasureFloor([&] {
            const Matrix4x4 m = Matrix4x4::TRS({t, 0, 0}, Quaternion::Identity(), Vector3::One());
            const Matrix4x4 n = m.Inverse().Transpose();
            for (size_t v = 0; v < source.Vertices.size(); ++v) {
                floorPositions[v] = m.MultiplyPoint3x4(source.Vertices[v]);
                floorNormals[v] = n.MultiplyVector(source.Normals[v]).Normalized();
            }
            benchmark::DoNotOptimize(floorPositions.data());
            benchmark::DoNotOptimize(floorNormals.data());
        });
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, static_cast<double>(source.VertexCount()), 4.0);
    Bench::ReportAllocations(state, allocations, static_cast<double>(state.iterations()), true);
}
BENCHMARK(BM_SkinnedDrawMeshMoving)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
