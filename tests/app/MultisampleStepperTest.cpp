// Multisampling steps down to the first lower setting that measures faster, never up, never
// below off, and stays put when nothing lower is faster.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "MultisampleStepper.h"

namespace {

using Arcade::MultisampleStepper;
using Change = MultisampleStepper::Change;

// A machine where a frame at each setting takes the given time (ms); every `spikeEvery`-th frame
// takes 200 ms whatever the setting (a disturbed frame the medians must ride out).
struct Machine {
    std::map<int, double> FrameMs;
    int SpikeEvery = 0;
};

// The settings drawn with, each once, in the order they were used over `frames` frames.
std::vector<int> SettingsUsed(const Machine& m, int samples, int frames, std::vector<Change>* changes = nullptr) {
    MultisampleStepper stepper;
    std::vector<int> used{samples};
    for (int i = 0; i < frames; ++i) {
        const bool spike = m.SpikeEvery > 0 && i % m.SpikeEvery == 0;
        const int next = stepper.AfterFrame(spike ? 200.0 : m.FrameMs.at(samples), samples);
        if (stepper.LastChange() != Change::None && changes) changes->push_back(stepper.LastChange());
        if (next != samples) used.push_back(next);
        if (stepper.LastChange() == Change::Kept) {
            EXPECT_EQ(next, stepper.SlowSamples()) << "back to the setting before the probes";
        } else {
            EXPECT_LE(next, samples) << "never steps up";
        }
        samples = next;
    }
    return used;
}

TEST(MultisampleStepper, GoesToTheFirstLowerSettingThatMeasuresFaster) {
    struct Case {
        const char* name;
        Machine machine;
        int samples;
        std::vector<int> used;  // settings in order of use, probes included
        std::vector<Change> changes;
    };
    const Change P = Change::Probing, S = Change::Stepped;
    const Case cases[] = {
        {"fast: 4x stays", {{{4, 10}, {2, 8}, {1, 6}}}, 4, {4}, {}},
        {"2x costs what 4x does: off, 2x only probed", {{{4, 27}, {2, 28.7}, {1, 12}}}, 4, {4, 2, 1}, {P, P, S}},
        {"2x is faster and fast enough: 2x", {{{4, 30}, {2, 15}, {1, 10}}}, 4, {4, 2}, {P, S}},
        {"2x is faster but slow: 2x, then off", {{{4, 30}, {2, 20}, {1, 12}}}, 4, {4, 2, 1}, {P, S, P, S}},
        {"8x steps past a 4x that costs the same",
         {{{8, 40}, {4, 40}, {2, 20}, {1, 10}}},
         8,
         {8, 4, 2, 1},
         {P, P, S, P, S}},
        {"a few disturbed frames do not count", {{{4, 10}, {2, 8}, {1, 6}}, 7}, 4, {4}, {}},
        {"off stays off", {{{1, 40}}}, 1, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Change> changes;
        EXPECT_EQ(SettingsUsed(c.machine, c.samples, 2000, &changes), c.used);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(MultisampleStepper, StaysWhenNothingLowerIsFasterAndTriesOnlyOnce) {
    // Frames slow for another reason: every setting costs the same.
    std::vector<Change> changes;
    const std::vector<int> used = SettingsUsed({{{4, 30}, {2, 30}, {1, 29}}}, 4, 3000, &changes);
    EXPECT_EQ(used, (std::vector<int>{4, 2, 1, 4})) << "each lower setting probed once, then back";
    EXPECT_EQ(changes, (std::vector<Change>{Change::Probing, Change::Probing, Change::Kept}));
}

TEST(MultisampleStepper, ChangesOnlyAtTheEndOfAWindowOrAProbe) {
    MultisampleStepper stepper;
    int samples = 4;
    for (int i = 1; i < MultisampleStepper::Window; ++i) ASSERT_EQ(stepper.AfterFrame(30.0, samples), 4) << i;
    samples = stepper.AfterFrame(30.0, samples);
    ASSERT_EQ(samples, 2);
    EXPECT_EQ(stepper.LastChange(), Change::Probing);
    EXPECT_DOUBLE_EQ(stepper.SlowMedianMs(), 30.0);
    const int probe = MultisampleStepper::Settle + MultisampleStepper::Probe;
    for (int i = 1; i < probe; ++i) ASSERT_EQ(stepper.AfterFrame(12.0, samples), 2) << i;
    EXPECT_EQ(stepper.AfterFrame(12.0, samples), 2);
    EXPECT_EQ(stepper.LastChange(), Change::Stepped);
    EXPECT_DOUBLE_EQ(stepper.ProbeMedianMs(), 12.0);
    EXPECT_EQ(stepper.SlowSamples(), 4);
}

}  // namespace
