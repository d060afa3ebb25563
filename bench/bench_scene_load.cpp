// Scenes: loading generated scenes of 1k, 5k and 20k objects with 3 components each from text
// (parse, create objects and components, set fields, resolve references, then set-up and enable),
// against the JSON parse of the same text as the floor; unloading 1k, 10k and 100k root objects,
// against freeing as many objects of the same size; writing a scene back, against writing its
// parsed document. Each has a ratio goal.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSupport.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeBuilder.h"

namespace {

class Spinner : public Engine::Component {
public:
    Engine::Vector3 Axis{0, 1, 0};
    float Speed = 90;
    bool WorldSpace = false;
};

class Health : public Engine::Component {
public:
    int Max = 100;
    int Current = 100;
    std::string Label;
};

class Follower : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> Target;
    Engine::Color Tint{1, 1, 1, 1};
    float Distance = 2;
    void Awake() override { _cached = Target.Get(); }

private:
    Engine::Transform* _cached = nullptr;
};

void Register(Engine::TypeRegistry& r) {
    Engine::RegisterBuiltinTypes(r);
    r.Component<Spinner>("Spinner")
        .Field("Axis", &Spinner::Axis)
        .Field("Speed", &Spinner::Speed)
        .Field("WorldSpace", &Spinner::WorldSpace);
    r.Component<Health>("Health")
        .Field("Max", &Health::Max)
        .Field("Current", &Health::Current)
        .Field("Label", &Health::Label);
    r.Component<Follower>("Follower")
        .Field("Target", &Follower::Target)
        .Field("Tint", &Follower::Tint)
        .Field("Distance", &Follower::Distance);
}

// Roots of 10 objects each: one parent with 9 children; every follower points at the previous object.
std::string MakeScene(int objectCount) {
    using Engine::Json;
    Json objects = Json::array();
    for (int id = 1; id <= objectCount; ++id) {
        Json o = Json::object();
        o["id"] = id;
        o["name"] = "Object" + std::to_string(id);
        o["transform"] = {{"position", {id % 97, 0, id % 13}}, {"rotation", {0, id % 360, 0}}};
        o["components"] = Json::array({
            {{"type", "Spinner"}, {"fields", {{"Speed", id % 180 + 0.5}}}},
            {{"type", "Health"},
             {"fields", {{"Max", 250}, {"Current", id % 250}, {"Label", "unit " + std::to_string(id)}}}},
            {{"type", "Follower"},
             {"fields", {{"Target", id > 1 ? id - 1 : 1}, {"Tint", "#FF8000FF"}, {"Distance", 1.5}}}},
        });
        if ((id - 1) % 10 == 0) {
            o["children"] = Json::array();
            objects.push_back(std::move(o));
        } else {
            objects.back()["children"].push_back(std::move(o));
        }
    }
    Json doc = {{"objects", std::move(objects)}};
    return doc.dump(1);
}

// Counts the objects of a scene, children included.
size_t CountObjects(const Engine::Scene& scene) {
    size_t n = 0;
    auto walk = [&](auto& self, const Engine::SceneObject& o) -> void {
        ++n;
        for (const auto& child : o.Children()) self(self, *child);
    };
    for (const auto& root : scene.Roots()) walk(walk, *root);
    return n;
}

// Loading costs at most this many times the JSON parse of the same text; writing back at most
// this many times the JSON library's writing of the same document.
constexpr double LoadGoal = 3.0;
constexpr double SaveGoal = 6.0;

void BM_LoadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::TypeRegistry types;
    Register(types);
    const std::string text = MakeScene(count);
    Engine::LogCapture quiet;
    Bench::Split split;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        Engine::SceneLoader loader(*world, types, ".");
        Engine::Scene& scene = world->CreateScene("Bench");
        state.ResumeTiming();
        bool loaded = false;
        split.Measure(state, [&] { loaded = loader.LoadSceneText(text, "bench.scene.json", scene); });
        if (!loaded || !loader.Problems().empty()) {
            state.SkipWithError(loader.Problems().empty() ? "load failed" : loader.Problems()[0].ToString().c_str());
            break;
        }
        if (CountObjects(scene) != static_cast<size_t>(count)) {
            state.SkipWithError("the loaded scene does not have the expected number of objects");
            break;
        }
        split.MeasureFloor([&] {
            Engine::Json doc = Engine::Json::parse(text);
            benchmark::DoNotOptimize(doc.size());
        });
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    split.Report(state, count, LoadGoal);
    state.counters["objects"] = count;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

// A component that hears the unload, as game components do.
class Listener : public Engine::Component {
public:
    int* Disabled = nullptr;
    void OnDisable() override { ++*Disabled; }
};

// Unloading a scene of `count` root objects (each with a transform and one component) by loading an
// empty scene in its place. Floor: freeing `count` heap blocks of a scene object's and its two
// components' sizes. Goal: linear, so the ratio stays the same at every size (at most 40).
void BM_UnloadScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::World world;
    int disabled = 0;
    std::vector<Engine::SceneBuildEntry> build;
    build.push_back({"Full", [&](Engine::Scene& scene) {
                         for (int i = 0; i < count; ++i)
                             scene.CreateObject("o").AddComponent<Listener>().Disabled = &disabled;
                         return true;
                     }});
    build.push_back({"Empty", [](Engine::Scene&) { return true; }});
    world.SetBuildList(std::move(build));
    struct Block {
        char Bytes[sizeof(Engine::SceneObject) + sizeof(Engine::Transform) + sizeof(Listener)];
    };
    Bench::Split split;
    for (auto _ : state) {
        state.PauseTiming();
        world.LoadSceneNow(0);
        std::vector<std::unique_ptr<Block>> blocks;
        blocks.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) blocks.push_back(std::make_unique<Block>());
        disabled = 0;
        state.ResumeTiming();
        split.Measure(state, [&] { world.LoadSceneNow(1); });
        split.MeasureFloor([&] {
            while (!blocks.empty()) blocks.pop_back();
        });
        if (disabled != count) {
            state.SkipWithError("the unload did not disable every component");
            break;
        }
    }
    split.Report(state, count, 40.0);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Writing a loaded scene of 5,000 objects back to text. Floor: writing the same scene's parsed
// document as text (the JSON library's own share), so the ratio is what the walk over objects,
// components and fields adds.
void BM_SaveScene5000x3(benchmark::State& state) {
    Engine::TypeRegistry types;
    Register(types);
    const std::string text = MakeScene(5000);
    Engine::LogCapture quiet;
    Engine::World world;
    Engine::SceneLoader loader(world, types, ".");
    Engine::Scene& scene = world.CreateScene("Bench");
    if (!loader.LoadSceneText(text, "bench.scene.json", scene)) {
        state.SkipWithError("load failed");
        return;
    }
    const Engine::Json parsed = Engine::Json::parse(text);
    Bench::Split split;
    for (auto _ : state) {
        split.Measure(state, [&] {
            Engine::Json doc = loader.SaveScene(scene);
            std::string out = doc.dump(2);
            benchmark::DoNotOptimize(out.data());
        });
        split.MeasureFloor([&] {
            std::string out = parsed.dump(2);
            benchmark::DoNotOptimize(out.data());
        });
    }
    split.Report(state, 5000.0, SaveGoal);
}
BENCHMARK(BM_SaveScene5000x3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
