// Loading a generated scene of 5,000 objects with 3 components each (goal: under 100 ms), from
// text: parse, create objects and components, set fields, resolve references, then set-up and
// enable. Also the cost of writing the same scene back.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/BuiltinTypes.h"
#include "platform/scene/SceneLoader.h"

namespace {

constexpr int ObjectCount = 5000;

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
    r.Component<Spinner>("Spinner").Field("Axis", &Spinner::Axis).Field("Speed", &Spinner::Speed).Field(
        "WorldSpace", &Spinner::WorldSpace);
    r.Component<Health>("Health").Field("Max", &Health::Max).Field("Current", &Health::Current).Field(
        "Label", &Health::Label);
    r.Component<Follower>("Follower").Field("Target", &Follower::Target).Field("Tint", &Follower::Tint).Field(
        "Distance", &Follower::Distance);
}

// Roots of 10 objects each: one parent with 9 children; every follower points at the previous object.
std::string MakeScene() {
    using Engine::Json;
    Json objects = Json::array();
    for (int id = 1; id <= ObjectCount; ++id) {
        Json o = Json::object();
        o["id"] = id;
        o["name"] = "Object" + std::to_string(id);
        o["transform"] = {{"position", {id % 97, 0, id % 13}}, {"rotation", {0, id % 360, 0}}};
        o["components"] = Json::array({
            {{"type", "Spinner"}, {"fields", {{"Speed", id % 180 + 0.5}}}},
            {{"type", "Health"}, {"fields", {{"Max", 250}, {"Current", id % 250}, {"Label", "unit " + std::to_string(id)}}}},
            {{"type", "Follower"}, {"fields", {{"Target", id > 1 ? id - 1 : 1}, {"Tint", "#FF8000FF"}, {"Distance", 1.5}}}},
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

void BM_LoadScene5000x3(benchmark::State& state) {
    Engine::TypeRegistry types;
    Register(types);
    const std::string text = MakeScene();
    Engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        Engine::SceneLoader loader(*world, types, ".");
        Engine::Scene& scene = world->CreateScene("Bench");
        state.ResumeTiming();
        if (!loader.LoadSceneText(text, "bench.scene.json", scene)) {
            state.SkipWithError(loader.Problems().empty() ? "load failed" : loader.Problems()[0].ToString().c_str());
            break;
        }
        benchmark::DoNotOptimize(scene.RootCount());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = ObjectCount;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadScene5000x3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The JSON parse alone (and freeing the document), to tell parsing from building in the figure above.
void BM_ParseOnly5000x3(benchmark::State& state) {
    const std::string text = MakeScene();
    for (auto _ : state) {
        Engine::Json doc = Engine::Json::parse(text);
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_ParseOnly5000x3)->Unit(benchmark::kMillisecond);

void BM_SaveScene5000x3(benchmark::State& state) {
    Engine::TypeRegistry types;
    Register(types);
    const std::string text = MakeScene();
    Engine::LogCapture quiet;
    Engine::World world;
    Engine::SceneLoader loader(world, types, ".");
    Engine::Scene& scene = world.CreateScene("Bench");
    if (!loader.LoadSceneText(text, "bench.scene.json", scene)) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state) {
        Engine::Json doc = loader.SaveScene(scene);
        std::string out = doc.dump(2);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SaveScene5000x3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
