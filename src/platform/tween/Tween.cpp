/*
 * Carries out the calls made on tween and sequence handles. A handle is a manager, a slot index
 * and a generation; Resolve turns the last two into a live slot or a negative number, so a setter
 * on a finished tween does nothing. The slot's state is split between Hot (timing, flags, play
 * state) and Cold (curve parameters, callbacks, owner, parent, sequence items). Setters that
 * affect the inline update recompute its flag, and changes to an item's delay or loops refresh the
 * sequence above it. Much of the setup is refused once a tween has started.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace Engine {

using detail::TweenCold;
using detail::TweenHot;
using detail::TweenKind;
using detail::TweenState;

Tween::Tween(TweenManager* manager, uint32_t index, uint32_t generation) : TweenOptions(manager, index, generation) {}

namespace detail {
namespace {

// A plain float tween (no callbacks, loops, owner or parent, the curve's own parameters) takes the
// inline update.
void RefreshFast(TweenHot& h) {
    // Endless Restart loops qualify as well as a single run; a finite count above 1 or an endless
    // loop of another type takes the general update.
    const bool loopsFit = h.Loops == 1 || (h.Loops < 0 && h.LoopMode == static_cast<uint8_t>(LoopType::Restart));
    const bool defaultCurve = !(h.Flags & FlagEaseParams);
    const bool fast = h.Kind == TweenKind::FloatRef && loopsFit && defaultCurve &&
                      !(h.Flags & (FlagCallbacks | FlagOwner | FlagInSequence));
    // The flag is cleared as well as set, so a tween leaves the inline update as soon as a setter
    // breaks one of the conditions.
    h.Flags = static_cast<uint16_t>(fast ? (h.Flags | FlagFast) : (h.Flags & ~FlagFast));
}

}  // namespace

// The slot of a live handle, or -1 (an empty handle, a finished tween, a manager that is gone).
#define TWEEN_SLOT(m, index, generation)                      \
    if (!(m)) return;                                         \
    const int64_t slot = (m)->Resolve((index), (generation)); \
    if (slot < 0) return;                                     \
    const auto i = static_cast<uint32_t>(slot)

// A paused tween still counts as active. A completed one does not, even while its slot still
// resolves.
bool TweenAccess::IsActive(TweenManager* m, uint32_t index, uint32_t generation) {
    return m && m->Resolve(index, generation) >= 0 && m->Hot(index).State != TweenState::Completed;
}

bool TweenAccess::IsPlaying(TweenManager* m, uint32_t index, uint32_t generation) {
    return m && m->Resolve(index, generation) >= 0 && m->Hot(index).State == TweenState::Playing;
}

void TweenAccess::SetEase(TweenManager* m, uint32_t index, uint32_t generation, Ease ease, float a, float b) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    if (h.Kind == TweenKind::Sequence) return;  // items keep their own curves
    // Unset is resolved now, so a later SetDefault does not change this tween.
    h.EaseKind = Eases::Resolve(ease);
    TweenCold& c = m->Cold(i);
    // A negative parameter means the curve's default, and non-finite input is turned into that.
    // With a = 2 and b = -1 the tween counts as having its own parameters and leaves the inline
    // update.
    c.EaseA = std::isfinite(a) ? a : -1.0f;
    c.EaseB = std::isfinite(b) ? b : -1.0f;
    const bool own = c.EaseA >= 0.0f || c.EaseB >= 0.0f;
    h.Flags = static_cast<uint16_t>(own ? (h.Flags | FlagEaseParams) : (h.Flags & ~FlagEaseParams));
    RefreshFast(h);
}

void TweenAccess::SetDelay(TweenManager* m, uint32_t index, uint32_t generation, float seconds) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    if (h.Flags & FlagStarted) {
        Log::Warning("SetDelay ignored: the tween has already started");
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("Tween delay " + std::to_string(seconds) + " is not a finite non-negative number; using 0");
        seconds = 0.0f;
    }
    h.Delay = seconds;
    RefreshUnitClock(h);
    // Parent holds the slot of the enclosing sequence plus one, with 0 for none. The delay is part
    // of the item's span, so the sequence's length has to be worked out again.
    if (m->Cold(i).Parent != 0) m->RefreshSequenceDuration(m->Cold(i).Parent - 1);
}

void TweenAccess::SetLoops(TweenManager* m, uint32_t index, uint32_t generation, int loops, LoopType type) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    if (h.Flags & FlagStarted) {
        Log::Warning("SetLoops ignored: the tween has already started");
        return;
    }
    // This covers loops set after the tween was added; Add makes the same correction for loops set
    // before.
    if (loops < 0 && m->Cold(i).Parent != 0) {
        Log::Warning("Endless loops inside a sequence run once");
        loops = 1;
    }
    // Any negative count is stored as -1 and 0 becomes 1, so Loops is never 0: -5 gives -1, 0
    // gives 1, 3 stays 3.
    h.Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    h.LoopMode = static_cast<uint8_t>(type);
    RefreshFast(h);
    if (m->Cold(i).Parent != 0) m->RefreshSequenceDuration(m->Cold(i).Parent - 1);
}

void TweenAccess::SetRelative(TweenManager* m, uint32_t index, uint32_t generation, bool relative) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    // Unlike SetDelay and SetLoops, a late call is dropped without a log message.
    if (h.Flags & FlagStarted) return;
    h.Flags = static_cast<uint16_t>(relative ? (h.Flags | FlagRelative) : (h.Flags & ~FlagRelative));
}

void TweenAccess::SetSpeed(TweenManager* m, uint32_t index, uint32_t generation, float factor) {
    TWEEN_SLOT(m, index, generation);
    // A bad factor leaves the old speed in place, whereas a bad delay is replaced by 0. Speed may
    // change while the tween runs, and 0 is accepted.
    if (!std::isfinite(factor) || factor < 0.0f) {
        Log::Warning("Tween speed " + std::to_string(factor) + " refused: it must be a finite number of 0 or more");
        return;
    }
    m->Hot(i).Speed = factor;
    RefreshUnitClock(m->Hot(i));
}

void TweenAccess::SetClock(TweenManager* m, uint32_t index, uint32_t generation, TweenClock clock) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    h.Flags = static_cast<uint16_t>(clock == TweenClock::Real ? (h.Flags | FlagRealTime) : (h.Flags & ~FlagRealTime));
}

void TweenAccess::SetOwner(TweenManager* m, uint32_t index, uint32_t generation, const Object* owner) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    TweenCold& c = m->Cold(i);
    // The owner is kept as handle index and generation, not as a pointer, so the tween holds no
    // address that could dangle. A null owner clears the link.
    c.OwnerIndex = owner ? owner->HandleIndex() : 0;
    c.OwnerGeneration = owner ? owner->HandleGeneration() : 0;
    h.Flags = static_cast<uint16_t>(owner ? (h.Flags | FlagOwner) : (h.Flags & ~FlagOwner));
    RefreshFast(h);
}

void TweenAccess::SetCallback(TweenManager* m, uint32_t index, uint32_t generation, Callback which,
                              TweenCallback callback) {
    TWEEN_SLOT(m, index, generation);
    TweenCold& c = m->Cold(i);
    // There is one callback of each kind, so setting it again replaces the earlier one.
    switch (which) {
        case Callback::Start: c.OnStart = std::move(callback); break;
        case Callback::Update: c.OnUpdate = std::move(callback); break;
        case Callback::StepComplete: c.OnStepComplete = std::move(callback); break;
        case Callback::Complete: c.OnComplete = std::move(callback); break;
        case Callback::Kill: c.OnKill = std::move(callback); break;
    }
    TweenHot& h = m->Hot(i);
    // Nothing here clears this flag again, so the tween stays on the general update from now on.
    h.Flags |= FlagCallbacks;
    RefreshFast(h);
}

void TweenAccess::Kill(TweenManager* m, uint32_t index, uint32_t generation, bool complete) {
    TWEEN_SLOT(m, index, generation);
    // Completion has to come first, while the slot is still live; SetDead then ends the tween.
    if (complete) m->CompleteNow(i);
    m->SetDead(i, true);
}

void TweenAccess::Complete(TweenManager* m, uint32_t index, uint32_t generation) {
    TWEEN_SLOT(m, index, generation);
    m->CompleteNow(i);
}

void TweenAccess::SetPaused(TweenManager* m, uint32_t index, uint32_t generation, bool paused) {
    TWEEN_SLOT(m, index, generation);
    TweenHot& h = m->Hot(i);
    // Only Playing and Paused swap places, so resuming cannot revive a completed tween.
    if (paused && h.State == TweenState::Playing) h.State = TweenState::Paused;
    if (!paused && h.State == TweenState::Paused) h.State = TweenState::Playing;
}

float TweenAccess::Duration(TweenManager* m, uint32_t index, uint32_t generation, bool includeLoops) {
    if (!m || m->Resolve(index, generation) < 0) return 0.0f;
    const TweenHot& h = m->Hot(index);
    if (!includeLoops) return h.Duration;
    // Endless tweens report -1. Three loops of 0.5 s give 1.5; the delay is not included.
    return h.Loops < 0 ? -1.0f : h.Duration * static_cast<float>(h.Loops);
}

float TweenAccess::Elapsed(TweenManager* m, uint32_t index, uint32_t generation) {
    if (!m || m->Resolve(index, generation) < 0) return 0.0f;
    return static_cast<float>(m->Hot(index).Position);
}

#undef TWEEN_SLOT

}  // namespace detail

// ---- sequences ----

Sequence::Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
    : TweenOptions(manager, index, generation) {}

// Shared by Append, Join and Insert. A negative or non-finite time means the end of the timeline,
// and with join set the time is ignored. The checks come before the first write, so a refused item
// is left as it was and keeps running on its own.
Sequence& Sequence::Add(float time, const Tween& itemHandle, bool join) {
    TweenManager* m = _manager.Get();
    if (!m) return *this;
    const int64_t seq = m->Resolve(_index, _generation);
    if (seq < 0) {
        Log::Error("Sequence item refused: the sequence is no longer active");
        return *this;
    }
    // Slots are per manager: a tween of another world's manager names some other tween here.
    if (itemHandle.Manager() != m) {
        Log::Error(itemHandle.Manager()
                       ? "Sequence item refused: the tween runs in another world than the sequence"
                       : "Sequence item refused: the tween is no longer active (empty or finished handle)");
        return *this;
    }
    const uint32_t index = itemHandle.Index();
    const uint32_t generation = itemHandle.Generation();
    TweenHot& sh = m->Hot(_index);
    TweenCold& sc = m->Cold(_index);
    if (sh.Flags & detail::FlagStarted) {
        Log::Error("Sequence item refused: the sequence has already started");
        return *this;
    }
    const int64_t item = m->Resolve(index, generation);
    if (item < 0) {
        Log::Error("Sequence item refused: the tween is no longer active (empty or finished handle)");
        return *this;
    }
    TweenHot& ih = m->Hot(index);
    TweenCold& ic = m->Cold(index);
    // An item must be fresh: not this sequence itself, not held by a sequence already, and not
    // started.
    if (index == _index || ic.Parent != 0 || (ih.Flags & detail::FlagStarted)) {
        Log::Error("Sequence item refused: the tween is already running or in a sequence");
        return *this;
    }
    // A sequence may not contain itself through its parents.
    for (uint32_t p = sc.Parent; p != 0; p = m->Cold(p - 1).Parent) {
        // Parents are stored as slot plus one, hence the subtraction. If B sits in A, adding A to
        // B walks from B to its parent A, finds the item there and refuses it.
        if (p - 1 == index) {
            Log::Error("Sequence item refused: it would contain itself");
            return *this;
        }
    }
    // An endless item would have no finite span to place on the timeline.
    if (ih.Loops < 0) {
        Log::Warning("Endless loops inside a sequence run once");
        ih.Loops = 1;
    }
    // From here the sequence drives the item. RefreshFast also tests FlagInSequence, so later
    // setters on the item cannot bring the inline update back.
    ih.Flags = static_cast<uint16_t>((ih.Flags | detail::FlagInSequence) & ~detail::FlagFast);
    ic.Parent = _index + 1;
    float start = time;
    if (join) {
        start = sc.LastAppendStart;
    } else if (time < 0.0f || !std::isfinite(time)) {
        // With a Duration of 0.3 the new item starts at 0.3, and a Join right after it starts at
        // 0.3 too.
        start = sh.Duration;  // append
    }
    // Insert moves the join point as well: after an Insert at 0.5, a Join starts at 0.5.
    if (!join) sc.LastAppendStart = start;
    sc.Items.push_back({index, start});
    m->RefreshSequenceDuration(_index);
    return *this;
}

// The -1 is Add's mark for the end of the timeline. A Sequence argument converts to a plain Tween
// handle on the way in.
Sequence& Sequence::Append(const Tween& t) { return Add(-1.0f, t, false); }
Sequence& Sequence::Append(const Sequence& s) { return Add(-1.0f, s, false); }
Sequence& Sequence::Join(const Tween& t) { return Add(0.0f, t, true); }
Sequence& Sequence::Join(const Sequence& s) { return Add(0.0f, s, true); }

Sequence& Sequence::Insert(float time, const Tween& t) {
    // Without this correction Add would read a negative time as a request to append.
    if (!std::isfinite(time) || time < 0.0f) {
        Log::Warning("Sequence insert time " + std::to_string(time) + " is not a finite non-negative number; using 0");
        time = 0.0f;
    }
    return Add(time, t, false);
}
Sequence& Sequence::Insert(float time, const Sequence& s) { return Insert(time, static_cast<Tween>(s)); }

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = _manager.Get();
    if (!m || m->Resolve(_index, _generation) < 0) return *this;
    TweenHot& h = m->Hot(_index);
    if ((h.Flags & detail::FlagStarted) || !std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("Sequence interval refused: started sequence or bad length " + std::to_string(seconds));
        return *this;
    }
    // No item is stored; the next Append simply starts at the longer Duration. The join point
    // stays put, so a Join after the interval still starts with the last item.
    h.Duration += seconds;
    m->RefreshSequenceDuration(_index);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = _manager.Get();
    if (!m || m->Resolve(_index, _generation) < 0) return *this;
    TweenHot& h = m->Hot(_index);
    if ((h.Flags & detail::FlagStarted) || !std::isfinite(seconds) || seconds < 0.0f) {
        Log::Error("Sequence interval refused: started sequence or bad length " + std::to_string(seconds));
        return *this;
    }
    TweenCold& c = m->Cold(_index);
    // Items at 0 and 0.3 move to 0.2 and 0.5 for an interval of 0.2. The join point must shift by
    // the same amount, or a following Join would start 0.2 s before its partner.
    for (auto& item : c.Items) item.Start += seconds;
    c.LastAppendStart += seconds;
    h.Duration += seconds;
    m->RefreshSequenceDuration(_index);
    return *this;
}

// The -1 passes through InsertCallback to Add, which places the call at the end.
Sequence& Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(-1.0f, std::move(callback)); }

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    TweenManager* m = _manager.Get();
    if (!m || m->Resolve(_index, _generation) < 0) return *this;
    // Checked before the call is created, because a DelayedCall that Add then refused would be
    // left running outside the sequence.
    if (m->Hot(_index).Flags & detail::FlagStarted) {
        Log::Error("Sequence callback refused: the sequence has already started");
        return *this;
    }
    // The callback becomes a tween of zero delay, so it can sit on the timeline like any other
    // item.
    const Tween call = m->DelayedCall(0.0f, std::move(callback));
    // A callback does not move the point that Join refers to.
    TweenCold& c = m->Cold(_index);
    const float lastAppend = c.LastAppendStart;
    Add(time, call, false);
    // Add has just set the join point to the callback's start, so the saved value is put back.
    // After an Append at 0.3 and a callback at 1.3, a Join still starts at 0.3.
    m->Cold(_index).LastAppendStart = lastAppend;
    return *this;
}

}  // namespace Engine
