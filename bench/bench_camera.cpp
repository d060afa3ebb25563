// Camera behaviour steps: cost of one UpdateCamera and the allocations it makes (goal: none).
// Floor: a plain follow step of the same rig on its own objects (move the target the same way,
// then ease the rig's position towards the target plus the offset, turn it to look at the target
// and ease the pivot back to rest: the work every behaviour does at least once). Goal: within 3x
// of it (the behaviours also smooth speeds, clamp angles and work the field of view).
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "BenchSupport.h"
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

    // The floor's own rig and target, the same shape.
    Engine::SceneObject& plainRig = scene.CreateObject("PlainRig");
    Engine::SceneObject& plainPivot = plainRig.CreateChild("Pivot");
    Engine::SceneObject& plainTarget = scene.CreateObject("PlainTarget");

    T behaviour;
    behaviour.SetPosOffset({0, 5, -10});
    behaviour.changeFOV = true;
    float x = 0.0f;
    // One step first: the camera lookup is cached after it.
    behaviour.UpdateCamera(&target.GetTransform(), rig.GetTransform(), &pivot.GetTransform(), 1.0f / 60.0f);

    constexpr float Delta = 1.0f / 60.0f;
    const Engine::Vector3 offset{0, 5, -10};
    Bench::Split split;
    const long long before = BenchAlloc::Count();
    long long steps = 0;
    for (auto _ : state) {
        x += 0.01f;
        const Engine::Vector3 at{x, 0, x};
        const Engine::Quaternion turn = Engine::Quaternion::Euler(0, x * 10.0f, 0);
        split.Measure(state, [&] {
            target.GetTransform().SetPositionAndRotation(at, turn);
            behaviour.UpdateCamera(&target.GetTransform(), rig.GetTransform(), &pivot.GetTransform(), Delta);
        });
        split.MeasureFloor([&] {
            Engine::Transform& t = plainTarget.GetTransform();
            Engine::Transform& r = plainRig.GetTransform();
            Engine::Transform& p = plainPivot.GetTransform();
            t.SetPositionAndRotation(at, turn);
            const Engine::Vector3 position = Engine::Vector3::Lerp(r.Position(), t.Position() + offset, 5.0f * Delta);
            const Engine::Quaternion look = Engine::Quaternion::LookRotation(t.Position() - position);
            r.SetPositionAndRotation(position, Engine::Quaternion::Slerp(r.Rotation(), look, 5.0f * Delta));
            p.SetLocalRotation(
                Engine::Quaternion::Slerp(p.LocalRotation(), Engine::Quaternion::Identity(), 5.0f * Delta));
        });
        ++steps;
    }
    const long long allocations = BenchAlloc::Count() - before;
    split.Report(state, 1.0, 3.0);
    Bench::ReportAllocations(state, allocations, static_cast<double>(steps), true);
    benchmark::DoNotOptimize(rig.GetTransform().Position());
    benchmark::DoNotOptimize(plainRig.GetTransform().Position());
}
BENCHMARK(BM_CameraStep<FollowCamera>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowCameraPro>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowCameraProAxis>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowCameraRotation>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<FollowRotatorCamera>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<RotatorCamera>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<SimpleFollow>)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK(BM_CameraStep<SmoothCameraRotate>)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
