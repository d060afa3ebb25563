#pragma once
// Where a tween stands on its own clock: the arithmetic of one step that every update path shares
// (the specialised loop of plain float tweens and the general update), so a tween takes bit for
// bit the same values whichever path advances it.
#include "platform/tween/Tween.h"
#include "platform/tween/detail/TweenRecord.h"

namespace Engine::detail {

// The loop a clock position falls in and how far into it.
struct LoopPoint {
    double Local = 0.0;     // seconds into the loop, 0..Duration
    int Loop = 0;           // loops finished before this one
    bool Complete = false;  // at or past the end of the last loop, or a tween of no length
};

// Where a tween stands `active` seconds (not negative) after its delay.
[[gnu::always_inline]] inline LoopPoint Locate(const TweenHot& h, double active) {
    const float d = h.Duration;
    LoopPoint p;
    if (!(d > 0.0f)) {
        p.Complete = true;  // done at once (an endless loop of nothing runs once)
        p.Loop = h.Loops < 0 ? 0 : h.Loops - 1;
        return p;
    }
    if (active < d) {
        p.Local = active;  // the first loop: no division
        return p;
    }
    if (h.Loops >= 0 && active >= static_cast<double>(h.Loops) * d) {
        p.Complete = true;
        p.Loop = h.Loops - 1;
        p.Local = d;
        return p;
    }
    // Whole loops by truncation (active is not negative), bounded so that a very long step over a
    // very short loop stays a count an int holds. Plain compares: no library calls on this path.
    double q = active / d;
    if (q > 1e9) q = 1e9;
    const auto loops = static_cast<int>(q);
    const double local = active - static_cast<double>(loops) * d;
    p.Loop = loops;
    p.Local = local < 0.0 ? 0.0 : (local > d ? static_cast<double>(d) : local);
    return p;
}

// `local` seconds into a loop of `duration` (positive) as a fraction. Divided in float, on every path.
[[gnu::always_inline]] inline float FractionOf(double local, float duration) {
    return static_cast<float>(local) / duration;
}

// The fraction of its loop a tween stands at, before the ease (a yoyo runs back on odd loops).
[[gnu::always_inline]] inline float LoopFraction(const TweenHot& h, const LoopPoint& p) {
    float t = h.Duration > 0.0f ? FractionOf(p.Local, h.Duration) : 1.0f;
    if (h.LoopMode == static_cast<uint8_t>(LoopType::Yoyo) && (p.Loop & 1)) t = 1.0f - t;
    return t;
}

// Stores a step that did not finish the tween. An endless restart or yoyo keeps its clock inside
// the loop under way (a yoyo inside the pair of loops under way, so its direction holds): the
// position stays small however long it runs and the crossings already reported are forgotten.
// Incremental loops count on, as each loop adds to the last.
[[gnu::always_inline]] inline void Settle(TweenHot& h, const LoopPoint& p, double position) {
    if (h.Loops < 0 && p.Loop > 0 && h.LoopMode != static_cast<uint8_t>(LoopType::Incremental)) {
        const int kept = h.LoopMode == static_cast<uint8_t>(LoopType::Yoyo) ? (p.Loop & 1) : 0;
        h.Position = static_cast<double>(h.Delay) + p.Local + (kept ? static_cast<double>(h.Duration) : 0.0);
        h.LoopsDone = kept;
        return;
    }
    h.Position = position;
    h.LoopsDone = p.Loop;
}

// A float tween's value at eased fraction `e`.
[[gnu::always_inline]] inline float FloatAt(const TweenHot& h, float e) { return h.From + (h.To - h.From) * e; }

}  // namespace Engine::detail
