// Camera behaviour steps: cost of one UpdateCamera and the allocations it makes (should be none).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "camera/behaviours/FollowCamera.h"
#include "camera/behaviours/FollowCameraPro.h"
#include "camera/behaviours/FollowCameraProAxis.h"
#include "camera/behaviours/FollowCameraRotation.h"
#include "camera/behaviours/FollowRotatorCamera.h"
#include "camera/behaviours/RotatorCamera.h"
#include "camera/behaviours/SimpleFollow.h"
#include "camera/behaviours/SmoothCameraRotate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace {

template <class T>
void BM_CameraStep(benchmark::State& state) {
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("bench");
    Engine::SceneObject& rig = scene.CreateObject("Rig");
    Engine::SceneObject& pivot = rig.CreateChild("Pivot");
    pivot.CreateChild("Camera").AddComponent<Engine::Camera>();
    Engine::SceneObject& target = scene.CreateObject("Target");
    world.Step(1.0f / 60.0f);  // a frame delta for the turning operations

    T behaviour;
    behaviour.SetPosOffset({0, 5, -10});
    behaviour.changeFOV = true;
    float x = 0.0f;
    // One step first: the camera lookup is cached after it.
    behaviour.UpdateCamera(&target.GetTransform(), rig.GetTransform(), &pivot.GetTransform(), 1.0f / 60.0f);

    const long long before = BenchAlloc::Count();
    long long steps = 0;
    for (auto _ : state) {
        x += 0.01f;
        target.GetTransform().SetPositionAndRotation({x, 0, x}, Engine::Quaternion::Euler(0, x * 10.0f, 0));
        behaviour.UpdateCamera(&target.GetTransform(), rig.GetTransform(), &pivot.GetTransform(), 1.0f / 60.0f);
        ++steps;
    }
    state.counters["allocs_per_step"] = static_cast<double>(BenchAlloc::Count() - before) / static_cast<double>(steps);
    benchmark::DoNotOptimize(rig.GetTransform().Position());
}
BENCHMARK(BM_CameraStep<FollowCamera>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowCameraPro>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowCameraProAxis>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowCameraRotation>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowRotatorCamera>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<RotatorCamera>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<SimpleFollow>)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<SmoothCameraRotate>)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
