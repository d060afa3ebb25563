// Per-frame calls go run by run (one call per run of components of one type), and that changes
// nothing of the hook rules: the order the components joined, holes left by a hook, components
// that join during the pass, hooks that throw, and types reached only through their base.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/AssertRecorder.h"

using namespace Engine;

namespace {

std::vector<std::string> g_runOrder;

struct RunA : Component {
    std::string Label;
    Component* DisableNext = nullptr;  // disabled from inside this one's Update
    bool Throws = false;
    bool AddsOne = false;  // adds a RunB to its object during its Update
    void Update() override;
};
struct RunB : Component {
    std::string Label;
    void Update() override { g_runOrder.push_back(Label); }
};
// Overrides nothing itself: its Update is RunA's.
struct RunADerived : RunA {};

void RunA::Update() {
    g_runOrder.push_back(Label);
    if (DisableNext) DisableNext->SetEnabled(false);
    if (AddsOne) {
        AddsOne = false;
        Owner().AddComponent<RunB>().Label = Label + "+";
    }
    if (Throws) throw std::runtime_error("boom");
}

template <class T>
T& MakeRun(World& world, const std::string& label) {
    T& t = world.CreateObject(label).AddComponent<T>();
    t.Label = label;
    return t;
}

std::vector<std::string> StepRuns(World& world) {
    g_runOrder.clear();
    world.Step(1.0f / 60.0f);
    return g_runOrder;
}

using RunOrder = std::vector<std::string>;

}  // namespace

TEST(TickRuns, KeepTheJoinOrderAcrossRunsOfMixedTypes) {
    World world;
    MakeRun<RunA>(world, "a1");
    MakeRun<RunA>(world, "a2");
    MakeRun<RunB>(world, "b1");
    MakeRun<RunADerived>(world, "d1");
    MakeRun<RunA>(world, "a3");
    MakeRun<RunB>(world, "b2");
    EXPECT_EQ(StepRuns(world), (RunOrder{"a1", "a2", "b1", "d1", "a3", "b2"}));
    EXPECT_EQ(StepRuns(world), (RunOrder{"a1", "a2", "b1", "d1", "a3", "b2"}));
}

TEST(TickRuns, HolesJoinersAndThrowsInsideARun) {
    World world;
    LogCapture log;
    Testing::AssertRecorder asserts;  // a hook that throws is a bug: asserted in debug builds
    RunA& a1 = MakeRun<RunA>(world, "a1");
    RunA& a2 = MakeRun<RunA>(world, "a2");
    RunA& a3 = MakeRun<RunA>(world, "a3");
    RunB& b1 = MakeRun<RunB>(world, "b1");
    RunA& a4 = MakeRun<RunA>(world, "a4");
    StepRuns(world);  // all started

    // a1 disables a2 (skipped in this pass), a3 throws (logged; the run goes on), a3 also adds a
    // component that waits for the next pass.
    a1.DisableNext = &a2;
    a3.Throws = true;
    a3.AddsOne = true;
    EXPECT_EQ(StepRuns(world), (RunOrder{"a1", "a3", "b1", "a4"}));
    EXPECT_TRUE(log.Contains("Update failed: boom"));
    EXPECT_EQ(Testing::AssertRecorder::Failures().size(), Testing::AssertRecorder::Expected(1));
    a1.DisableNext = nullptr;
    a3.Throws = false;
    EXPECT_EQ(StepRuns(world), (RunOrder{"a1", "a3", "b1", "a4", "a3+"}));

    // Removing b1 joins the runs of A around it; a2 comes back at the end.
    world.Destroy(b1);
    StepRuns(world);
    a2.SetEnabled(true);
    EXPECT_EQ(StepRuns(world), (RunOrder{"a1", "a3", "a4", "a3+", "a2"}));
    a4.SetEnabled(false);
    a1.SetEnabled(false);
    EXPECT_EQ(StepRuns(world), (RunOrder{"a3", "a3+", "a2"}));
}
