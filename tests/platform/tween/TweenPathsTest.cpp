// A plain float tween is advanced by the specialised loop of its curve; the same tween with a
// callback or an owner to check goes through the general update. Both must give the same values
// bit for bit, whatever the curve, loops, delay, speed, clock and step lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "support/TestWorld.h"

using namespace Engine;

namespace {

struct PathCase {
    Ease Curve = Ease::Linear;
    float Duration = 1.0f;
    int Loops = 1;
    LoopType Mode = LoopType::Restart;
    float Delay = 0.0f;
    float Speed = 1.0f;
    TweenClock Clock = TweenClock::Game;
    float From = 0.0f;
    float To = 1.0f;
    bool OwnParameters = false;  // the curve's overshoot/amplitude set
};

// Mostly what the specialised loop takes (one loop or endless restarts, default parameters),
// with the rest mixed in so runs of one curve break at every kind of neighbour.
std::vector<PathCase> RandomCases(std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> curve(static_cast<int>(Ease::Linear), EaseCount - 1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<PathCase> cases(static_cast<size_t>(count));
    for (PathCase& c : cases) {
        // Runs of one curve, so the specialised loop advances several tweens in a row.
        c.Curve = unit(rng) < 0.5f && &c != cases.data() ? (&c - 1)->Curve : static_cast<Ease>(curve(rng));
        const float kind = unit(rng);
        c.Duration = kind < 0.05f ? 0.0f : (kind < 0.1f ? 0.003f : 0.05f + 2.0f * unit(rng));
        const float loops = unit(rng);
        c.Loops = loops < 0.4f ? 1 : (loops < 0.85f ? -1 : 3);
        const float mode = unit(rng);
        c.Mode = mode < 0.7f ? LoopType::Restart : (mode < 0.9f ? LoopType::Yoyo : LoopType::Incremental);
        c.Delay = unit(rng) < 0.6f ? 0.0f : 0.5f * unit(rng);
        const float speed = unit(rng);
        c.Speed = speed < 0.6f ? 1.0f : (speed < 0.65f ? 0.0f : 3.0f * unit(rng));
        c.Clock = unit(rng) < 0.7f ? TweenClock::Game : TweenClock::Real;
        c.From = 200.0f * unit(rng) - 100.0f;
        c.To = 200.0f * unit(rng) - 100.0f;
        c.OwnParameters = unit(rng) < 0.05f;
    }
    return cases;
}

enum class Path { Plain, WithCallback, WithOwner };

void Make(TweenManager& m, const PathCase& c, float& value, Path path, const Object& owner) {
    value = c.From;
    Tween t = m.To(value, c.To, c.Duration, path == Path::WithOwner ? &owner : nullptr);
    if (c.OwnParameters) {
        t.SetEase(c.Curve, 1.2f, 0.4f);
    } else {
        t.SetEase(c.Curve);
    }
    t.SetLoops(c.Loops, c.Mode).SetDelay(c.Delay).SetSpeed(c.Speed).SetClock(c.Clock);
    if (path == Path::WithCallback) t.OnUpdate([] {});
}

uint32_t Bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

TEST(TweenPaths, TheSpecialisedLoopAndTheGeneralUpdateGiveTheSameValues) {
    Testing::TestWorld tw;
    const SceneObject& owner = tw.Create("owner");
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 rng(seed);
        const std::vector<PathCase> cases = RandomCases(rng, 300);
        const Path paths[] = {Path::Plain, Path::WithCallback, Path::WithOwner};
        TweenManager managers[3];
        std::vector<float> values[3];
        for (int p = 0; p < 3; ++p) {
            values[p].resize(cases.size());
            for (size_t i = 0; i < cases.size(); ++i) Make(managers[p], cases[i], values[p][i], paths[p], owner);
        }
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int frame = 0; frame < 600; ++frame) {
            // Mostly frame-sized steps; now and then none, a hitch, or a paused game clock.
            const float r = unit(rng);
            const float real = r < 0.02f ? 0.0f : (r < 0.04f ? 1.7f : 0.004f + 0.03f * unit(rng));
            const float game = unit(rng) < 0.05f ? 0.0f : real * (0.25f + 2.0f * unit(rng));
            for (TweenManager& m : managers) m.Advance(game, real);
            for (size_t i = 0; i < cases.size(); ++i) {
                const PathCase& c = cases[i];
                for (int p = 1; p < 3; ++p) {
                    ASSERT_EQ(Bits(values[0][i]), Bits(values[p][i]))
                        << "seed " << seed << ", frame " << frame << ", tween " << i << " (" << Eases::Name(c.Curve)
                        << ", " << c.Duration << " s, loops " << c.Loops << " mode " << static_cast<int>(c.Mode)
                        << ", delay " << c.Delay << ", speed " << c.Speed << "): plain " << values[0][i] << ", "
                        << (p == 1 ? "with a callback " : "with an owner ") << values[p][i];
                }
            }
        }
        // The same tweens are still running or done in every manager.
        EXPECT_EQ(managers[0].ActiveCount(), managers[1].ActiveCount());
        EXPECT_EQ(managers[0].ActiveCount(), managers[2].ActiveCount());
    }
}
