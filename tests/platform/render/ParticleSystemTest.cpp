/*
 * Runs a particle system against hand-counted time and checks how many particles live, when a run
 * counts as over, and what the stop action then does. The first two tests go through the world's
 * Step, with a probe component on the same object counting the stop callbacks, and make their
 * settings before Play or the first Step. The last drives Simulate directly, so the length of each
 * time slice is chosen in the test itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

class StopProbe final : public Component, public IParticleSystemStoppedHandler {
public:
    // A count rather than a flag, so a second callback for the same run shows up.
    int Stops = 0;
    void OnParticleSystemStopped() override { ++Stops; }
};

struct StopCase {
    const char* Name;
    ParticleSystemStopAction Action;
    bool StopByHand;
    int ExpectedStops;
    bool ObjectActiveAfter;
};

// gtest prints the case by its name, not as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.Name; }

class ParticleStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ParticleStop, StopActionRunsOnceWhenTheLastParticleIsGone) {
    const StopCase& c = GetParam();
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Fx");
    auto& ps = o.AddComponent<ParticleSystem>();
    auto& probe = o.AddComponent<StopProbe>();
    // Keeps the run from starting by itself, so its time counts from the Play() call below.
    ps.PlayOnAwake = false;
    ps.StopAction = c.Action;
    ps.Duration = 0.5f;
    ps.StartLifetime = 0.3f;
    ps.EmissionRate = 30.0f;
    ps.Loop = c.StopByHand;  // a looping system only stops when told to
    ps.Play();
    tw.Step(12);  // 0.2 s
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_GT(ps.ParticleCount(), 0);
    EXPECT_EQ(probe.Stops, 0);
    if (c.StopByHand) ps.Stop();
    tw.Step(6);  // 0.1 s: particles still alive (0.3 s life), so no stop yet
    EXPECT_EQ(probe.Stops, 0) << "stops only once the remaining particles are gone";
    // Brings the total to 78 steps, 1.3 s. Left alone, the system emits until 0.5 s and its last
    // particle dies by about 0.8 s; stopped by hand at 0.2 s, it is empty by about 0.5 s.
    tw.Step(60);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_EQ(probe.Stops, c.ExpectedStops);
    EXPECT_EQ(o.ActiveSelf(), c.ObjectActiveAfter);
}

// The last argument turns Name into part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Actions, ParticleStop,
    ::testing::Values(StopCase{"CallbackAfterRunEnds", ParticleSystemStopAction::Callback, false, 1, true},
                      StopCase{"CallbackAfterStop", ParticleSystemStopAction::Callback, true, 1, true},
                      StopCase{"NoneNotifiesNobody", ParticleSystemStopAction::None, true, 0, true},
                      StopCase{"DisableHidesObject", ParticleSystemStopAction::Disable, false, 0, false}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(ParticleSystem, StopAndClearNotifiesAtOnceAndDisabledHandlersAreSkipped) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Fx");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.StopAction = ParticleSystemStopAction::Callback;
    ps.Loop = true;
    auto& heard = o.AddComponent<StopProbe>();
    auto& muted = o.AddComponent<StopProbe>();
    muted.SetEnabled(false);
    tw.Step(5);
    ASSERT_TRUE(ps.IsPlaying()) << "plays on awake by default";
    // No particles remain to wait for, so the callback comes inside this call, with no Step before
    // the checks.
    ps.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(heard.Stops, 1);
    EXPECT_EQ(muted.Stops, 0);
    ps.Stop();
    EXPECT_EQ(heard.Stops, 1) << "stopping a stopped system does nothing";
}

}  // namespace

namespace {

TEST(ParticleSystem, RunawayCountsAndRatesFromContentAreHeldToTheDesignersRange) {
    // A content file asking for a billion particles at 10^30 a second once grew without bound.
    Testing::TestWorld world;
    auto& p = world.Create("Sparks").AddComponent<ParticleSystem>();
    p.Loop = true;
    // Outlasts the two seconds or so simulated at the full rate, so until then only Clear lowers
    // the count.
    p.StartLifetime = 1000.0f;
    p.MaxParticles = 1000000000;
    p.EmissionRate = 1e30f;
    p.Burst = 2000000000;
    p.Play();
    EXPECT_EQ(p.ParticleCount(), ParticleSystem::MaxParticlesLimit) << "the burst stops at the limit";
    p.Clear();
    p.Simulate(1.0f / 60.0f);
    EXPECT_EQ(p.ParticleCount(), static_cast<int>(ParticleSystem::MaxEmissionRate / 60.0f)) << "at the highest rate";
    for (int i = 0; i < 120; ++i) p.Simulate(1.0f / 60.0f);
    EXPECT_EQ(p.ParticleCount(), ParticleSystem::MaxParticlesLimit);
    p.Clear();
    p.Simulate(1.0f / 60.0f);
    EXPECT_LE(p.ParticleCount(), 200) << "no debt piled up while the limit held emission back";
    p.Clear();
    // NaN fails every ordered comparison, so a clamp to the highest rate does not by itself rule
    // it out.
    p.EmissionRate = std::numeric_limits<float>::quiet_NaN();
    p.Simulate(1.0f);
    EXPECT_EQ(p.ParticleCount(), 0) << "a rate that is no number emits nothing";
    p.EmissionRate = 60.0f;
    p.MaxParticles = -5;
    p.Simulate(1.0f);
    EXPECT_EQ(p.ParticleCount(), 0);
}

}  // namespace
