#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween:
//
//   Tweens::CreateSequence()
//       .Append(Tweens::Scale(t, Vector3::One(), 0.1f).SetEase(Ease::OutBack))
//       .AppendInterval(0.2f)
//       .Append(Tweens::Move(t, target, 1.0f).SetEase(Ease::InOutSine))
//       .Join(Tweens::Fade(...))             // starts with the previous Append
//       .Insert(0.5f, ...)                   // at 0.5 s from the start of the sequence
//       .AppendCallback([] { ... })
//       .OnComplete([this] { Done(); });
//
// Items are added in the frame the sequence is made; once it has started it is locked (adding
// logs an error and does nothing). A tween added to a sequence is driven by it and no longer on
// its own; its delay and loops (endless counts as one) are part of its span in the timeline.
// Loops of the whole sequence restart (or run back) every item. If the target of any tween in it
// is destroyed, the whole sequence stops silently. The sequence's ease and relative options do
// not apply; its speed, clock, delay, loops and callbacks do.
#include <functional>

#include "platform/tween/Tween.h"

namespace Engine {

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation);  // made by the manager

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    // At the start time of the last appended item (or 0).
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    // At `time` seconds from the start of the sequence.
    Sequence& Insert(float time, const Tween& tween);
    Sequence& Insert(float time, const Sequence& sequence);
    // An empty stretch at the end.
    Sequence& AppendInterval(float seconds);
    // An empty stretch at the start: every item moves later.
    Sequence& PrependInterval(float seconds);
    // A call at the end of the timeline, or at `time`.
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

    // A sequence can sit where a tween handle is wanted (storing it, killing it).
    operator Tween() const { return Tween(_manager.Get(), _index, _generation); }  // NOLINT: implicit on purpose

private:
    // `item` is the handle of the tween to add; it must belong to the sequence's own manager.
    Sequence& Add(float time, const Tween& item, bool join);
};

}  // namespace Engine
