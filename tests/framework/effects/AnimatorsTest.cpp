// Small animators: scale-in, breathing, random rotation and child, particle despawn, billboard.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "framework/effects/LookAtCamera.h"
#include "framework/effects/ParticleDespawner.h"
#include "framework/effects/RandomAnimators.h"
#include "framework/effects/ScaleAnimators.h"
#include "framework/effects/TimescaleManager.h"
#include "platform/assets/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using namespace Engine;
using namespace Brindle::Scripts::Utilities;
using Brindle::Scripts::TimeSystem::TimescaleManager;

// One step at 60 frames a second, so step counts below turn into seconds by dividing by 60: 30
// steps are half a second.
constexpr float Frame = 1.0f / 60.0f;

// An inactive object of the given scale with a component configured by `setUp`, then activated.
template <class T, class F>
T& Make(Testing::TestWorld& tw, Vector3 scale, F setUp) {
    SceneObject& o = tw.Create("Animated");
    // The object stays inactive while the component is added and configured, so the values written
    // by `setUp` and the scale set here are in place when activation starts the component. Adding
    // it to an active object would start it on its default settings.
    o.SetActive(false);
    o.GetTransform().SetLocalScale(scale);
    T& c = o.AddComponent<T>();
    setUp(c);
    o.SetActive(true);
    // The component belongs to its object in `tw`, so the reference must not be used after that
    // world is gone.
    return c;
}

TEST(ScaleFromZero, GrowsFromTheFlattenedScaleWithAnOvershoot) {
    struct Case {
        bool X, Y, Z;
        Vector3 Start;
    };
    // The second case turns on Y alone: from a scale of 2 on each axis, only y drops to 0 and the
    // start is {2, 0, 2}.
    for (const Case& c : {Case{true, true, true, {0, 0, 0}}, Case{false, true, false, {2, 0, 2}}}) {
        Testing::TestWorld tw;
        int grown = 0;
        auto& s = Make<ScaleFromZero>(tw, {2, 2, 2}, [&](ScaleFromZero& z) {
            z.X = c.X;
            z.Y = c.Y;
            z.Z = c.Z;
            z.OnGrowComplete.AddListener([&] { ++grown; });
        });
        // Read before any step, so the flattening has to happen during activation. Waiting for the
        // first update would show the full-size object first.
        EXPECT_EQ(s.GetTransform().LocalScale(), c.Start);
        float peak = 0.0f;
        // Fifteen frames are 0.25 seconds, enough for the whole grow. The scale is sampled after
        // each frame because the overshoot is over by the end and the final value alone would not
        // show it.
        for (int i = 0; i < 15; ++i) {
            tw.Step(1, Frame);
            peak = std::max(peak, s.GetTransform().LocalScale().y);
        }
        EXPECT_GT(peak, 2.0f) << "OutBack overshoots";
        // An OutBack ease with its usual constant passes its target by about ten percent, so a
        // scale of 2 peaks near 2.2, inside the 2.0 to 2.3 window.
        EXPECT_LT(peak, 2.3f);
        // The comparison is exact: the grow has to land on the original scale, without a rounding
        // remainder that would build up over repeated grows.
        EXPECT_EQ(s.GetTransform().LocalScale(), Vector3(2, 2, 2));
        // The event fires once for the whole grow, even when three axes are animated.
        EXPECT_EQ(grown, 1);
    }
}

TEST(ScaleFromZero, WithoutAnimateOnAwakeOnlyLaterEnablesGrow) {
    Testing::TestWorld tw;
    auto& s = Make<ScaleFromZero>(tw, {1, 1, 1}, [](ScaleFromZero& z) { z.AnimateOnAwake = false; });
    tw.Step(2, Frame);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::One());
    // Disabling flattens the object at once, so the next enable starts from zero without a frame
    // at full size.
    s.Owner().SetActive(false);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::Zero()) << "flattened while disabled";
    s.Owner().SetActive(true);
    // Enabling alone does not restore the scale. The following 16 frames, about 0.27 seconds,
    // carry it back to one.
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::Zero());
    tw.Step(16, Frame);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::One());
}

TEST(ScaleFromZero, DelayHoldsTheGrow) {
    Testing::TestWorld tw;
    auto& s = Make<ScaleFromZero>(tw, {1, 1, 1}, [](ScaleFromZero& z) { z.Delay = 0.5f; });
    // The delay of 0.5 seconds is 30 frames, so frame 29 is the last one sure to lie inside it.
    // The 20 frames after that reach frame 49, which leaves 19 for the grow itself.
    tw.Step(29, Frame);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::Zero());
    tw.Step(20, Frame);
    EXPECT_EQ(s.GetTransform().LocalScale(), Vector3::One());
}

TEST(SineWaveScale, SwingsBetweenNinetyAndOneHundredTenPercentInOneSecondLegs) {
    Testing::TestWorld tw;
    auto& s = Make<SineWaveScale>(tw, {1, 1, 1}, [](SineWaveScale&) {});
    // Both limits start outside the possible range, so the first sample replaces each of them.
    float lo = 10, hi = 0;
    int lowFrame = -1;
    for (int i = 0; i < 240; ++i) {
        tw.Step(1, Frame);
        const float x = s.GetTransform().LocalScale().x;
        // The strict comparison keeps the first frame on which the minimum is reached; an equal
        // low in a later swing does not move `lowFrame`.
        if (x < lo) {
            lo = x;
            lowFrame = i;
        }
        hi = std::max(hi, x);
    }
    EXPECT_NEAR(lo, 0.9f, 1e-3f);
    EXPECT_NEAR(hi, 1.1f, 1e-3f);
    // `lowFrame` counts from 0 and is recorded after the step, hence the + 1: index 59 means 60
    // frames, or 1.0 second. Two frames of slack allow for rounding in the summed frame times.
    EXPECT_NEAR(static_cast<float>(lowFrame + 1) * Frame, 1.0f, 2 * Frame) << "the first leg takes one second";
}

TEST(SineWaveScale, ReinitialisingKeepsTheFirstRestScale) {
    Testing::TestWorld tw;
    auto& s = Make<SineWaveScale>(tw, {2, 2, 2}, [](SineWaveScale&) {});
    tw.Step(20, Frame);
    // By now the object is in mid-swing. If a second initialisation took the current scale as the
    // rest scale, each call would shift the centre of the swing.
    s.Initialize();
    EXPECT_EQ(s.InitialScale(), Vector3(2, 2, 2));
    tw.Step(200, Frame);
    // Ten percent of the rest scale of 2 is 0.2, so the swing has to stay between 1.8 and 2.2.
    EXPECT_LE(s.GetTransform().LocalScale().x, 2.2f + 1e-3f);
    EXPECT_GE(s.GetTransform().LocalScale().x, 1.8f - 1e-3f);
}

TEST(SineWaveScale, ZeroDurationHasAOneFrameFloorAndZeroScaleReadsAsOne) {
    Testing::TestWorld tw;
    auto& s = Make<SineWaveScale>(tw, {0, 0, 0}, [](SineWaveScale& w) { w.ScaleTime = 0.0f; });
    EXPECT_EQ(s.InitialScale(), Vector3::One());
    EXPECT_GE(s.RandDuration(), 1.0f / 60.0f);
    // Nothing is compared after these steps; they pass if updating with the shortest leg runs
    // through.
    tw.Step(10, Frame);
}

TEST(SineWaveScale, StopsWhenDisabledAndPicksUpWhenEnabled) {
    Testing::TestWorld tw;
    auto& s = Make<SineWaveScale>(tw, {1, 1, 1}, [](SineWaveScale&) {});
    tw.Step(20, Frame);
    s.Owner().SetActive(false);
    // Held by value, so the later comparisons are against the scale at the moment of disabling and
    // not the live one.
    const Vector3 held = s.GetTransform().LocalScale();
    tw.Step(20, Frame);
    EXPECT_EQ(s.GetTransform().LocalScale(), held);
    s.Owner().SetActive(true);
    tw.Step(20, Frame);
    EXPECT_NE(s.GetTransform().LocalScale(), held);
}

TEST(RandomRotation, SnapsOnlyTheChosenAxesToTheStep) {
    // A fixed seed makes the 200 draws repeatable, so the count of distinct angles below cannot
    // change from run to run.
    Random::InitState(7);
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Rock");
    o.GetTransform().SetEulerAngles({10, 20, 30});
    auto& r = o.AddComponent<RandomRotation>();
    r.Y = true;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        r.Randomize();
        const Vector3 e = o.GetTransform().EulerAngles();
        EXPECT_NEAR(e.x, 10.0f, 0.01f);
        EXPECT_NEAR(e.z, 30.0f, 0.01f);
        // Rounding comes before the remainder, so an angle read back as 359.99 becomes 360 and
        // then 0, and is not counted as a fifth direction.
        const int y = static_cast<int>(std::lround(e.y)) % 360;
        EXPECT_EQ(y % 90, 0) << e.y;
        seen.insert(y);
    }
    // Steps of 90 degrees leave four directions: 0, 90, 180 and 270.
    EXPECT_EQ(seen.size(), 4u);
    r.Sensitivity = 0;
    // 45 is not a multiple of 90, so a snap to the earlier step would be visible here.
    o.GetTransform().SetEulerAngles({10, 45, 30});
    r.Randomize();
    EXPECT_NEAR(o.GetTransform().EulerAngles().y, 45.0f, 0.01f) << "a step of 0 changes nothing";
}

TEST(RandomChildOnEnable, KeepsExactlyOneChildActiveAndReachesEveryOne) {
    Testing::TestWorld tw;
    SceneObject& o = tw.Create("Variants");
    // Kept inactive until the loop, so that each round's activation is what triggers a pick.
    o.SetActive(false);
    for (int i = 0; i < 3; ++i) o.CreateChild("v" + std::to_string(i));
    o.AddComponent<RandomChildOnEnable>();
    std::set<int> picked;
    // No seed is set here. With even picks, the chance of missing a given child in 60 rounds is
    // (2/3)^60, about 3 in 100 billion.
    for (int round = 0; round < 60; ++round) {
        o.SetActive(true);
        int active = 0;
        for (int i = 0; i < 3; ++i) {
            if (o.Children()[static_cast<size_t>(i)]->ActiveSelf()) {
                ++active;
                picked.insert(i);
            }
        }
        EXPECT_EQ(active, 1);
        o.SetActive(false);
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2})) << "the last child too";
    SceneObject& empty = tw.Create("Empty");
    // With no children there is nothing to pick from; the test passes if the call simply returns.
    empty.AddComponent<RandomChildOnEnable>().ActivateRandomChild();
}

// A template carrying a particle system and its despawner, together with the world whose pool
// copies it. `tw` is declared before `effect`, so the template is destroyed first and the world
// last.
struct PooledEffect {
    Testing::TestWorld tw;
    Template effect{"Puff"};
    explicit PooledEffect(ParticleDespawner::StopType mode, float time = 0.0f) {
        auto& ps = effect.Root().AddComponent<ParticleSystem>();
        // Emission of 0.2 seconds plus a particle lifetime of 0.1 puts the natural end near 0.3
        // seconds, or 18 frames, well inside the 60 frames the stop test waits.
        ps.Duration = 0.2f;
        ps.StartLifetime = 0.1f;
        ps.StopAction = ParticleSystemStopAction::Callback;
        auto& d = effect.Root().AddComponent<ParticleDespawner>();
        d.DespawnOn = mode;
        d.Time = time;
    }
    SceneObject& Spawn() { return tw.World().Pool().Spawn(effect.Root()); }
};

TEST(ParticleDespawner, TimedReturnRunsOnRealTimeAndIsCancelledOnDisable) {
    PooledEffect p(ParticleDespawner::StopType::TimeAfterSpawn, 1.0f);
    // With game time at a standstill, only a timer on real time can bring the copy back.
    TimescaleManager::SetTimescale(0.0f);
    SceneObject& copy = p.Spawn();
    p.tw.Step(59, Frame);
    EXPECT_TRUE(copy.ActiveSelf());
    p.tw.Step(2, Frame);
    EXPECT_FALSE(copy.ActiveSelf()) << "back in the pool after one real second";
    // Disabled early and spawned again: only the new timer counts.
    SceneObject& again = p.Spawn();
    // The later checks mean something only if the pool hands out the same object again, since a
    // leftover timer would act on that object.
    ASSERT_EQ(&again, &copy);
    p.tw.Step(30, Frame);
    p.tw.World().Pool().Despawn(again);
    SceneObject& third = p.Spawn();
    ASSERT_EQ(&third, &copy);
    // The second spawn's timer would run out 60 frames after that spawn, and this point is 30 + 40
    // = 70 frames after it. The third spawn is only 40 frames old, so the copy has to be active
    // still; 25 more frames bring it to 65 and past its own second.
    p.tw.Step(40, Frame);
    EXPECT_TRUE(third.ActiveSelf()) << "the first timer was cancelled";
    p.tw.Step(25, Frame);
    EXPECT_FALSE(third.ActiveSelf());
}

TEST(ParticleDespawner, ReturnsWhenTheParticlesStop) {
    PooledEffect p(ParticleDespawner::StopType::ParticleStop);
    SceneObject& copy = p.Spawn();
    EXPECT_TRUE(copy.GetComponent<ParticleDespawner>()->IsStopActionSetToCallback());
    p.tw.Step(60, Frame);
    EXPECT_FALSE(copy.ActiveSelf());
}

TEST(LookAtCamera, CopiesTheCameraTurnAndFollowsANewCamera) {
    Testing::TestWorld tw;
    SceneObject& camA = tw.Create("CamA");
    camA.AddComponent<Camera>().IsMain = true;
    camA.GetTransform().SetEulerAngles({30, 45, 0});
    SceneObject& sign = tw.Create("Sign");
    sign.AddComponent<LookAtCamera>();
    tw.Step();
    // Multiplying on the right applies the turn of minus one degree about the camera's own y axis,
    // after the camera's rotation.
    const Quaternion want = camA.GetTransform().Rotation() * Quaternion::Euler(0, -1, 0);
    EXPECT_NEAR(Quaternion::Dot(sign.GetTransform().Rotation(), want), 1.0f, 1e-5f);
    tw.World().Destroy(camA);
    SceneObject& camB = tw.Create("CamB");
    camB.AddComponent<Camera>().IsMain = true;
    camB.GetTransform().SetEulerAngles({0, 180, 0});
    tw.Step(2);
    const Quaternion wantB = camB.GetTransform().Rotation() * Quaternion::Euler(0, -1, 0);
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // a match as 1; hence the absolute value.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(sign.GetTransform().Rotation(), wantB)), 1.0f, 1e-5f);
}

}  // namespace
