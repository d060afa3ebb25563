/*
 * Keeps all tweens in a pool of fixed slots, makes them on request and moves them forward once per
 * frame. A maker takes a slot through Allocate and stores the end value; the start value is read
 * later by Startup, on the first Goto past the delay. Advance walks the slots in memory order,
 * sending plain floats through the RunFast loops and everything else through Goto, which finds the
 * loop, writes the value with Apply and runs the callbacks. Items of a sequence are skipped there
 * and moved by their sequence through DriveItems. SetDead ends a tween and changes its generation,
 * so old handles stop resolving, while the slot itself goes back to the free list when Advance
 * next meets it.
 */
#include "platform/tween/TweenManager.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/tween/detail/EaseMath.h"
#include "platform/tween/detail/TweenMotion.h"
#include "platform/tween/detail/TweenStep.h"

namespace Engine {

using detail::TweenCold;
using detail::TweenHot;
using detail::TweenKind;
using detail::TweenState;
using detail::ValueType;

namespace {

bool Resolves(uint32_t index, uint32_t generation) {
    return detail::HandleTable::Resolve(index, generation) != nullptr;
}

// Calls f with a value of the tween's type for the types that change linearly (float, double,
// Vector2, Vector3, Color); false for Quaternion, which is interpolated on the sphere instead.
template <class F>
bool WithLinearType(ValueType type, F&& f) {
    // The value handed to f is an empty one that only carries the type; callers pick it up with
    // decltype. The result tells whether f ran, so a caller handles the quaternion itself on
    // false.
    switch (type) {
        case ValueType::Float: f(float{}); return true;
        case ValueType::Double: f(double{}); return true;
        case ValueType::Vector2: f(Vector2{}); return true;
        case ValueType::Vector3: f(Vector3{}); return true;
        case ValueType::Color: f(Color{}); return true;
        case ValueType::Quaternion: return false;
    }
    return false;
}

// NaN, infinity and negative lengths all end up as 0, so the tween is still made and its callbacks
// still get their turn.
float SanitizedDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Warning("Tween duration " + std::to_string(duration) + " is not a finite non-negative number; using 0");
        return 0.0f;
    }
    return duration;
}

// e is not clamped: it passes 1 on overshooting curves and in later Incremental loops. From 10
// with a change of 5, e = 2.5 gives 22.5.
template <class T>
T AlongChange(const T& from, const T& change, float e) {
    return from + change * e;
}
template <>
double AlongChange<double>(const double& from, const double& change, float e) {
    return from + change * static_cast<double>(e);
}

// Bit 1 stands for x, 2 for y and 4 for z. Mask 5 takes x and z from value and leaves y as it is.
Vector3 Merge(Vector3 current, Vector3 value, uint8_t mask) {
    if (mask & 1) current.x = value.x;
    if (mask & 2) current.y = value.y;
    if (mask & 4) current.z = value.z;
    return current;
}

// A plain float tween the specialised loop may advance: started, not new, not in a sequence.
constexpr uint16_t FastMask = detail::FlagFast | detail::FlagStarted | detail::FlagInSequence | detail::FlagNew;
// Flags masked with FastMask must equal this value: both bits set and, because the mask holds them
// too, FlagInSequence and FlagNew clear.
constexpr uint16_t FastReady = detail::FlagFast | detail::FlagStarted;
// What the specialised loop also keeps equal along a run: the clock, and unit speed with no delay.
// A target handle to check sends the tween to the general path.
constexpr uint16_t RunMask = FastMask | detail::FlagTarget | detail::FlagRealTime | detail::FlagUnitClock;

// Advances the plain float tweens of curve E (Ease::Unset: of any curve, chosen per tween, for
// neighbours of different curves) from slot j on while they follow one another, and
// returns the first slot it left alone. It makes the same step as the general path (the helpers of
// TweenStep.h) and leaves it every case that needs more: another curve or clock, a target to
// check, the end of the last loop, a step of zero. `Unit`: the run's tweens have speed 1 and no
// delay, so the clock's step is the tween's own and no multiply or subtraction is needed (the same
// numbers). `real`: the run is of real-time tweens; `delta` that clock's step.
template <Ease E, bool Unit>
uint32_t RunFast(TweenHot* slots, uint32_t j, uint32_t end, bool real, float delta) {
    // FlagTarget is part of RunMask but never of this value, so a tween with a target fails the
    // comparison and is left to Goto, which checks that the target still lives.
    const uint16_t expected =
        static_cast<uint16_t>(FastReady | (real ? detail::FlagRealTime : 0) | (Unit ? detail::FlagUnitClock : 0));
    // With speed 1 the step is the same for the whole run, so one test before the loop is enough.
    // Written this way round, it turns away NaN as well as zero and negative steps.
    if (Unit && !(delta > 0.0f)) return j;
    const double unitStep = delta;
    for (; j < end; ++j) {
        TweenHot& h = slots[j];
        if ((h.Flags & RunMask) != expected) [[unlikely]]
            break;
        // For the Unset version this test is constant and drops out; the curve is then taken from
        // each slot below.
        if (E != Ease::Unset && h.EaseKind != E) [[unlikely]]
            break;
        // Pausing or killing a tween shows in State and need not change the flags compared above,
        // so it is tested separately.
        if (h.State != TweenState::Playing) [[unlikely]]
            break;
        double position;
        double active;
        if constexpr (Unit) {
            position = h.Position + unitStep;
            active = position;
        } else {
            // Each tween has its own speed here, so the zero test has to be made per slot: one
            // tween at speed 0 ends the run even if the clock moves.
            const float step = delta * h.Speed;
            if (!(step > 0.0f)) break;
            position = h.Position + step;
            active = position - h.Delay;
        }
        if (active < h.Duration) [[likely]] {
            // Inside the first loop (where Locate puts it too): nothing crossed, no yoyo to turn.
            h.Position = position;
            *static_cast<float*>(h.Target) = detail::FloatAt(
                h, detail::EaseValue(E == Ease::Unset ? h.EaseKind : E, detail::FractionOf(active, h.Duration)));
            continue;
        }
        const detail::LoopPoint p = detail::Locate(h, active);
        // Position has not been written yet, so Goto can take the very same step from the same
        // starting point and run the completion.
        if (p.Complete) break;  // the general path finishes it
        detail::Settle(h, p, position);
        *static_cast<float*>(h.Target) =
            detail::FloatAt(h, detail::EaseValue(E == Ease::Unset ? h.EaseKind : E, detail::LoopFraction(h, p)));
    }
    // Equal to the j passed in when even the first slot was turned down; Advance relies on that to
    // send this slot through the general path.
    return j;
}

using FastRun = uint32_t (*)(TweenHot*, uint32_t, uint32_t, bool, float);

template <bool Unit, int... I>
constexpr auto MakeFastRuns(std::integer_sequence<int, I...>) {
    return std::array<FastRun, sizeof...(I)>{&RunFast<static_cast<Ease>(I), Unit>...};
}
// [unit clock][curve]; the Unset entry is the loop for mixed curves
constexpr std::array<std::array<FastRun, EaseCount>, 2> FastRuns = {
    MakeFastRuns<false>(std::make_integer_sequence<int, EaseCount>{}),
    MakeFastRuns<true>(std::make_integer_sequence<int, EaseCount>{})};

}  // namespace

TweenManager::TweenManager() : Object("TweenManager") {}

TweenManager::~TweenManager() = default;

// Both clocks go into one pass; each tween picks its own by FlagRealTime.
void TweenManager::AdvanceTimers(World& world) {
    const Time& time = world.GetTime();
    Advance(time.DeltaTime(), time.RealDeltaTime());
}

// ---- pool ----

void TweenManager::Reserve(size_t count) {
    // Grows by whole chunks until count fits, so asking for a single slot on an empty pool adds
    // ChunkSize of them.
    while (Capacity() < count) {
        const auto base = static_cast<uint32_t>(Capacity());
        // Each chunk is its own heap block, so growing the vector moves pointers and not slots.
        // Goto, Call and Advance depend on this: they hold references to slots across callbacks
        // that may make new tweens and so grow the pool.
        _hot.push_back(std::make_unique<std::array<TweenHot, ChunkSize>>());
        _cold.push_back(std::make_unique<std::array<TweenCold, ChunkSize>>());
        _chunkLive.push_back(0);
        _free.reserve(_free.size() + ChunkSize);
        // Lowest index on top, so tweens made together sit together in memory.
        for (uint32_t i = ChunkSize; i-- > 0;) _free.push_back(base + i);
    }
    _free.reserve(Capacity());  // the free list never outgrows the pool: no allocation when slots return
}

uint32_t TweenManager::Allocate(TweenKind kind, float duration, const Object* target) {
    if (_free.empty()) Reserve(Capacity() + ChunkSize);
    const uint32_t index = _free.back();
    _free.pop_back();
    TweenHot& h = Hot(index);
    // The generation is the one hot value that survives reuse. SetDead raised it when the last
    // tween on this slot ended, so handles to that tween do not match the new one.
    const uint32_t generation = h.Generation;
    h = TweenHot{};
    h.Generation = generation;
    h.Kind = kind;
    h.Duration = SanitizedDuration(duration);
    h.State = TweenState::Playing;
    h.EaseKind = Eases::Default();
    h.Flags = detail::FlagUnitClock;  // speed 1, no delay
    if (target) {
        h.TargetIndex = target->HandleIndex();
        h.TargetGeneration = target->HandleGeneration();
        h.Flags |= detail::FlagTarget;
    }
    // The cold part is reset field by field. Callbacks, setter and getter are missing here because
    // Release has already emptied them; a field added to TweenCold must be reset in one of the two
    // places, or the next tween on the slot inherits it.
    TweenCold& c = Cold(index);
    c.OwnerIndex = c.OwnerGeneration = 0;
    // Parent holds the sequence's index plus one, so that 0 can mean none: a parent in slot 0 is
    // stored as 1.
    c.Parent = 0;
    c.Type = ValueType::Float;
    c.RotateMode = 0;
    c.AxisMask = 7;
    c.FadeOut = true;
    // -1 means the parameter was not given, the same value the shorter SetEase overloads pass.
    c.EaseA = c.EaseB = -1.0f;
    c.From = c.To = c.Change = detail::TweenValue{};
    c.Vibrato = 10;
    c.Elasticity = 1.0f;
    c.Seed = 0;
    c.Items.clear();
    c.LastAppendStart = 0.0f;
    // Counts the slots taken from the free list, dead ones included until Release. Advance and
    // ForEachActive skip a chunk at 0, so a dead slot has to keep its chunk counted or it would
    // not be met and returned.
    ++_chunkLive[index >> ChunkShift];
    if (_updating) {
        // Made by a callback during the update: it starts with the next one.
        h.Flags |= detail::FlagNew;
        // Without the flag it would depend on the slot whether the tween moves in this pass: one
        // ahead of the walk would, one behind it would not. The list lets Advance clear the flags
        // afterwards without a search.
        _madeInPass.push_back(index);
    }
    return index;
}

// The result is wider than an index so that -1 can mean no such tween. A Completed tween still
// resolves, which covers one whose OnComplete is running and a finished item of a sequence.
int64_t TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (index >= Capacity()) return -1;
    const TweenHot& h = Hot(index);
    if (h.State == TweenState::Free || h.State == TweenState::Dead) return -1;
    if (h.Generation != generation) return -1;
    return index;
}

// Expects a tween that is already dead. A sequence takes its items with it, since Advance does not
// release items by themselves.
void TweenManager::Release(uint32_t index) {
    TweenHot& h = Hot(index);
    TweenCold& c = Cold(index);
    if (h.Kind == TweenKind::Sequence) {
        for (const auto& item : c.Items) Release(item.Index);
    }
    h.State = TweenState::Free;
    // Emptying the functions also destroys what their lambdas captured, instead of keeping it
    // until the slot is used again.
    c.OnStart = nullptr;
    c.OnUpdate = nullptr;
    c.OnStepComplete = nullptr;
    c.OnComplete = nullptr;
    c.OnKill = nullptr;
    c.Setter = nullptr;
    c.Getter = nullptr;
    // A sequence's item list goes back to the small blocks: the next sequence may land on any slot.
    PooledVector<detail::SequenceItem>().swap(c.Items);
    --_chunkLive[index >> ChunkShift];
    _free.push_back(index);
}

// Ends the tween but leaves its slot in place, so it may be called from a callback or in the
// middle of a walk over the pool. A second call returns at once, which is why OnKill runs at most
// once.
void TweenManager::SetDead(uint32_t index, bool callKill) {
    TweenHot& h = Hot(index);
    if (h.State == TweenState::Dead || h.State == TweenState::Free) return;
    h.State = TweenState::Dead;
    // A counter that wraps skips 0, the generation of an empty handle.
    if (++h.Generation == 0) h.Generation = 1;
    TweenCold& c = Cold(index);
    if (h.Kind == TweenKind::Sequence) {
        // Items die before the sequence's own OnKill runs, so that callback finds all of them
        // ended.
        for (const auto& item : c.Items) SetDead(item.Index, callKill);
    }
    if (callKill && c.OnKill) {
        // State and generation are already changed here, so a callback that kills its own handle
        // again does nothing.
        TweenCallback f = std::move(c.OnKill);
        c.OnKill = nullptr;
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween kill callback failed: ") + e.what());
        }
    }
}

void TweenManager::KillTree(uint32_t index, bool callKill) {
    // Climb to the outermost sequence: a sequence stops as a whole.
    uint32_t root = index;
    while (Cold(root).Parent != 0) root = Cold(root).Parent - 1;
    // Callers in this code pass false for callKill after Goto reported a lost target, so neither
    // the sequence nor its items call OnKill then.
    SetDead(root, callKill);
}

// Runs one callback of the tween, chosen by member pointer. False means the tween was ended by it,
// and the caller must then stop working on this slot; a missing callback counts as true, and so
// does one that threw but left the tween alive.
bool TweenManager::Call(uint32_t index, TweenCallback TweenCold::*which) {
    TweenCold& c = Cold(index);
    if (!(c.*which)) return true;
    // Noted before the call, because the slot may hold a dead tween, or another one, by the time f
    // returns.
    const uint32_t generation = Hot(index).Generation;
    // Moved out while it runs, so the callback may replace itself or kill its own tween.
    TweenCallback f = std::move(c.*which);
    c.*which = nullptr;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
        Log::Error("Tween callback failed with an unknown error");
    }
    if (Hot(index).Generation != generation || Hot(index).State == TweenState::Dead) return false;
    // OnUpdate and OnStepComplete are needed again, so the function goes back, unless the callback
    // has put a new one in its place.
    if (!(c.*which)) c.*which = std::move(f);
    return true;
}

// ---- making ----

Tween TweenManager::To(float& value, float end, float duration, const Object* owner) {
    if (!std::isfinite(end)) {
        Log::Error("Float tween refused: the end value is not finite");
        return {};
    }
    const uint32_t i = Allocate(TweenKind::FloatRef, duration, owner);
    TweenHot& h = Hot(i);
    // Only the address is kept. With an owner the tween stops once that object is gone; without
    // one nothing is checked, and value must outlive the tween.
    h.Target = &value;
    h.To = end;
    // Makes the tween fit for RunFast once Goto has started it. If an owner was given, the tween
    // carries FlagTarget and keeps taking the general path.
    h.Flags |= detail::FlagFast;
    return Handle(i);
}

// Common base for tweens that work through functions, with the type erased: from and to must each
// point to a value of the given type. from is copied even if hasFrom is false, so it must be
// readable in that case too.
Tween TweenManager::MakeSetter(ValueType type, const void* from, const void* to, float duration, bool hasFrom,
                               std::function<void(const void*)> setter, std::function<void(void*)> getter,
                               const Object* target) {
    const uint32_t i = Allocate(TweenKind::Setter, duration, target);
    TweenCold& c = Cold(i);
    c.Type = type;
    const size_t size = type == ValueType::Float     ? sizeof(float)
                        : type == ValueType::Double  ? sizeof(double)
                        : type == ValueType::Vector2 ? sizeof(Vector2)
                        : type == ValueType::Vector3 ? sizeof(Vector3)
                                                     : sizeof(Color);  // Color and Quaternion: 16 bytes
    std::memcpy(c.From.Raw, from, size);
    std::memcpy(c.To.Raw, to, size);
    c.Setter = std::move(setter);
    c.Getter = std::move(getter);
    // With the flag Startup keeps the copied start value. Otherwise the getter overwrites it when
    // the tween starts, and if there is no getter the copy stands.
    if (hasFrom) Hot(i).Flags |= detail::FlagFrom;
    return Handle(i);
}

Tween TweenManager::TransformTween(TweenKind kind, Transform& target, Vector3 end, float duration, uint8_t axisMask) {
    if (!end.IsFinite()) {
        Log::Error("Transform tween refused: the end value is not finite", &target);
        return {};
    }
    // Passing the transform as target sets FlagTarget, so each Goto first checks that it still
    // exists before the raw pointer stored below is used.
    const uint32_t i = Allocate(kind, duration, &target);
    Hot(i).Target = &target;
    TweenCold& c = Cold(i);
    c.Type = ValueType::Vector3;
    // Holds the end value, or the offset if SetRelative is used; Startup turns either into Change.
    c.To.Set(end);
    c.AxisMask = axisMask & 7;
    return Handle(i);
}

Tween TweenManager::RotationTween(Transform& target, bool local, Quaternion end, float duration) {
    if (!end.IsFinite()) {
        Log::Error("Rotation tween refused: the end rotation is not finite", &target);
        return {};
    }
    const uint32_t i = Allocate(local ? TweenKind::LocalRotation : TweenKind::Rotation, duration, &target);
    Hot(i).Target = &target;
    TweenCold& c = Cold(i);
    c.Type = ValueType::Quaternion;
    c.RotateMode = static_cast<uint8_t>(RotateMode::Shortest);
    // Slerp needs unit quaternions, so an end of another length is brought to length 1 here.
    c.To.Set(end.Normalized());
    return Handle(i);
}

Tween TweenManager::RotationTween(Transform& target, bool local, Vector3 eulerEnd, float duration, RotateMode mode) {
    // As a quaternion the end keeps only the orientation: 720 degrees about one axis becomes no
    // turn at all. The other modes store the angles themselves for that reason.
    if (mode == RotateMode::Shortest) return RotationTween(target, local, Quaternion::Euler(eulerEnd), duration);
    if (!eulerEnd.IsFinite()) {
        Log::Error("Rotation tween refused: the end angles are not finite", &target);
        return {};
    }
    const uint32_t i = Allocate(local ? TweenKind::LocalRotation : TweenKind::Rotation, duration, &target);
    Hot(i).Target = &target;
    TweenCold& c = Cold(i);
    c.Type = ValueType::Vector3;
    c.RotateMode = static_cast<uint8_t>(mode);
    c.To.Set(eulerEnd);
    return Handle(i);
}

Tween TweenManager::Punch(TweenKind kind, Transform& target, Vector3 punch, float duration, int vibrato,
                          float elasticity) {
    if (!punch.IsFinite() || !std::isfinite(elasticity)) {
        Log::Error("Punch refused: the punch is not finite", &target);
        return {};
    }
    const uint32_t i = Allocate(kind, duration, &target);
    TweenHot& h = Hot(i);
    h.Target = &target;
    h.EaseKind = Ease::Linear;  // the wave has its own decay; an ease only bends its timing
    TweenCold& c = Cold(i);
    c.Type = kind == TweenKind::PunchRotation ? ValueType::Quaternion : ValueType::Vector3;
    // Change holds the punch itself, and no To is set. Startup reads just the start value for this
    // kind, so SetRelative has no effect on it.
    c.Change.Set(punch);
    // Fewer than one swing is raised to 1, so 0 or -3 still gives a punch.
    c.Vibrato = vibrato < 1 ? 1 : vibrato;
    c.Elasticity = Engine::Clamp01(elasticity);
    return Handle(i);
}

Tween TweenManager::Shake(TweenKind kind, Transform& target, float duration, Vector3 strength, int vibrato,
                          float randomness, bool fadeOut) {
    if (!strength.IsFinite() || !std::isfinite(randomness)) {
        Log::Error("Shake refused: the strength is not finite", &target);
        return {};
    }
    const uint32_t i = Allocate(kind, duration, &target);
    TweenHot& h = Hot(i);
    h.Target = &target;
    h.EaseKind = Ease::Linear;
    TweenCold& c = Cold(i);
    c.Type = kind == TweenKind::ShakeRotation ? ValueType::Quaternion : ValueType::Vector3;
    c.Change.Set(strength);
    c.Vibrato = vibrato < 1 ? 1 : vibrato;
    // Shakes keep their randomness, 0 to 180, in the Elasticity field, which punches use for a
    // factor from 0 to 1.
    c.Elasticity = Engine::Clamp(randomness, 0.0f, 180.0f);
    c.FadeOut = fadeOut;
    // Drawn once per shake and kept, so every update of it works from the same seed.
    c.Seed = static_cast<uint32_t>(Random::NextBits());
    return Handle(i);
}

Tween TweenManager::DelayedCall(float seconds, TweenCallback callback, TweenClock clock) {
    // The wait is the length of a single loop, not a delay: when that loop ends, Goto runs
    // OnComplete. Kind None means there is no value to write.
    const uint32_t i = Allocate(TweenKind::None, seconds, nullptr);
    TweenHot& h = Hot(i);
    if (clock == TweenClock::Real) h.Flags |= detail::FlagRealTime;
    if (callback) {
        Cold(i).OnComplete = std::move(callback);
        // Goto looks for callbacks only if this flag is set, so storing one without it would leave
        // it uncalled.
        h.Flags |= detail::FlagCallbacks;
    }
    return Handle(i);
}

Sequence TweenManager::CreateSequence() {
    // Starts with no length; RefreshSequenceDuration lengthens it to cover its items.
    const uint32_t i = Allocate(TweenKind::Sequence, 0.0f, nullptr);
    Hot(i).EaseKind = Ease::Linear;
    return Sequence(this, i, Hot(i).Generation);
}

// ---- advancing ----

void TweenManager::Advance(float gameDelta, float realDelta) {
    if (_updating) return;  // a callback stepping the world again: the outer pass finishes first
    _updating = true;
    // Slot order, so memory is read front to back however tweens came and went; finished
    // tweens go back to the pool as the pass meets them.
    for (size_t chunk = 0; chunk < _hot.size(); ++chunk) {
        if (_chunkLive[chunk] == 0) continue;
        auto& slots = *_hot[chunk];
        const auto base = static_cast<uint32_t>(chunk << ChunkShift);
        for (uint32_t j = 0; j < ChunkSize; ++j) {
            TweenHot& h = slots[j];
            // The flags are tested here first so that a slot which cannot join a run does not pay
            // for the call.
            if (h.State == TweenState::Playing && (h.Flags & FastMask) == FastReady) {
                // A run of plain float tweens with one curve goes through that curve's own loop.
                const bool real = h.Flags & detail::FlagRealTime;
                // A neighbour of another curve: the loop that picks the curve per tween.
                const bool mixed = j + 1 < ChunkSize && slots[j + 1].EaseKind != h.EaseKind;
                const auto& runs = FastRuns[(h.Flags & detail::FlagUnitClock) ? 1 : 0];
                const uint32_t next = runs[static_cast<size_t>(mixed ? Ease::Unset : h.EaseKind)](
                    slots.data(), j, ChunkSize, real, real ? realDelta : gameDelta);
                // The run took at least one slot. Going on from next - 1 lets the loop's own ++j
                // land on the first slot it left: a run over slots 4 to 9 returns 10, j becomes 9,
                // then 10. If nothing was taken, the slot falls through to Goto, so the walk
                // cannot stall.
                if (next > j) {
                    j = next - 1;
                    continue;
                }
            }
            const uint32_t index = base + j;
            if (h.State != TweenState::Playing) {
                // A dead item is left to its sequence, whose Release returns the items too; doing
                // it here as well would put the index on the free list twice. A dead new tween
                // waits for the next pass.
                if (h.State == TweenState::Dead && !(h.Flags & (detail::FlagInSequence | detail::FlagNew)))
                    Release(index);
                continue;
            }
            if (h.Flags & (detail::FlagInSequence | detail::FlagNew)) continue;
            const float step = ((h.Flags & detail::FlagRealTime) ? realDelta : gameDelta) * h.Speed;
            // On a stopped clock or at speed 0 nothing happens at all: no OnUpdate, and even a
            // tween of length 0 does not finish until time moves.
            if (!(step > 0.0f)) continue;
            const double position = h.Position + step;
            // False means a target or owner has gone, possibly that of an item deep inside. The
            // whole tree then ends without callbacks.
            if (!Goto(index, position)) KillTree(index, false);
            if (h.State == TweenState::Dead) Release(index);  // finished: back to the pool at once
        }
    }
    _updating = false;
    // Cleared after the walk, not during it, so no tween made in this pass can move before the
    // next.
    for (const uint32_t index : _madeInPass) Hot(index).Flags &= static_cast<uint16_t>(~detail::FlagNew);
    _madeInPass.clear();
}

// A tween with neither flag counts as alive. The flags come first, so the cold part is read only
// for a tween with an owner.
[[gnu::always_inline]] inline bool TweenManager::TargetsAlive(uint32_t index) const {
    const TweenHot& h = Hot(index);
    if ((h.Flags & detail::FlagTarget) && !Resolves(h.TargetIndex, h.TargetGeneration)) return false;
    if (h.Flags & detail::FlagOwner) {
        const TweenCold& c = Cold(index);
        if (!Resolves(c.OwnerIndex, c.OwnerGeneration)) return false;
    }
    return true;
}

// Seconds an item takes up in its sequence: delay 0.5 and 3 loops of 2 give 6.5. An endless item
// counts as one loop, here 2.5, since a sequence needs a finite length. Speed does not enter.
double TweenManager::TotalSpan(uint32_t index) const {
    const TweenHot& h = Hot(index);
    const int loops = h.Loops < 0 ? 1 : h.Loops;
    return static_cast<double>(h.Delay) + static_cast<double>(loops) * h.Duration;
}

void TweenManager::RefreshSequenceDuration(uint32_t index) {
    TweenHot& h = Hot(index);
    const TweenCold& c = Cold(index);
    // Starting from the present length means the sequence can grow here but not shrink. With
    // length 2, an item starting at 1.5 with a span of 1 makes it 2.5.
    double end = h.Duration;
    for (const auto& item : c.Items) end = std::fmax(end, item.Start + TotalSpan(item.Index));
    h.Duration = static_cast<float>(end);
    // The outer sequence measures this one through TotalSpan, so the new length must be stored
    // before going up.
    if (c.Parent != 0) RefreshSequenceDuration(c.Parent - 1);
}

// Puts the tween at a position in seconds, delay included, whether that lies ahead or behind.
// False is kept for a lost target or owner, its own or an item's. A tween ended by a callback
// still gives true, so callers look at State to learn about that.
bool TweenManager::Goto(uint32_t index, double position) {
    if (!TargetsAlive(index)) {
        SetDead(index, false);
        return false;
    }
    TweenHot& h = Hot(index);
    h.Position = position;
    const double active = position - h.Delay;
    const bool isSequence = h.Kind == TweenKind::Sequence;
    if (active < 0.0) {
        // Before the first loop: only a sequence running backwards gets here once started.
        if (h.Flags & detail::FlagStarted) {
            if (isSequence) {
                if (!DriveItems(index, 0.0, false)) return false;
            } else {
                Apply(index, EaseAt(index, 0.0f), 0);
            }
            h.LoopsDone = 0;
            // Without this, an item that had finished would not be due again when the sequence
            // turns forward.
            if (h.State == TweenState::Completed) h.State = TweenState::Playing;
        }
        return true;
    }
    if (!(h.Flags & detail::FlagStarted)) {
        // Set before Startup and OnStart, so a callback that leads back into Goto does not start
        // the tween a second time.
        h.Flags |= detail::FlagStarted;
        if (isSequence) h.Flags |= detail::FlagLocked;
        // The start value is read before OnStart runs, so a change that callback makes to the
        // value does not become the start.
        Startup(index);
        if ((h.Flags & detail::FlagCallbacks) && !Call(index, &TweenCold::OnStart)) return true;
    }

    const detail::LoopPoint p = detail::Locate(h, active);
    if (p.Complete && h.Loops < 0) h.Loops = 1;  // an endless loop of nothing runs once
    const int loop = p.Loop;

    if (isSequence) {
        // A sequence sees the end of every loop it crosses, so each item completes in turn.
        const double d = h.Duration;
        const bool yoyo = h.LoopMode == static_cast<uint8_t>(LoopType::Yoyo);
        // If LoopsDone is 0 and the step lands in loop 2, loops 0 and 1 are each driven to their
        // end, with OnStepComplete after each, before the items go to the place inside loop 2.
        while (h.LoopsDone < loop) {
            const int j = h.LoopsDone;
            const bool back = yoyo && (j & 1);
            if (!DriveItems(index, back ? 0.0 : d, !back)) return false;
            // A callback of an item may have killed this sequence; it then gets no further
            // callbacks.
            if (h.State == TweenState::Dead) return true;
            h.LoopsDone = j + 1;
            if ((h.Flags & detail::FlagCallbacks) && !Call(index, &TweenCold::OnStepComplete)) return true;
            // A yoyo goes on from the end it has just reached, so only the other modes take their
            // items back to the start.
            if (!yoyo) Rewind(index);
        }
        const bool back = yoyo && (loop & 1);
        // An odd yoyo loop is measured from the end: with length 2 and 0.5 seconds into the loop,
        // the items are driven back to 1.5.
        if (!DriveItems(index, back ? d - p.Local : p.Local, !back)) return false;
        if (h.State == TweenState::Dead) return true;
        if ((h.Flags & detail::FlagCallbacks) && !Call(index, &TweenCold::OnUpdate)) return true;
    } else {
        // The value is written before OnUpdate, so the callback sees the new one.
        if (h.Kind != TweenKind::None) Apply(index, EaseAt(index, detail::LoopFraction(h, p)), loop);
        if (h.Flags & detail::FlagCallbacks) {
            if (!Call(index, &TweenCold::OnUpdate)) return true;
            // Loops crossed in this step (bounded: a long frame over a very short loop).
            int crossings = 0;
            while (h.LoopsDone < loop && crossings++ < 1000) {
                ++h.LoopsDone;
                if (!Call(index, &TweenCold::OnStepComplete)) return true;
            }
        }
    }
    if (!p.Complete) {
        detail::Settle(h, p, position);
        return true;
    }

    h.LoopsDone = h.Loops;
    // Set before the last callbacks, so a Kill or Complete for an object made from inside them
    // passes over this tween in ForEachActive.
    h.State = TweenState::Completed;
    if (h.Flags & detail::FlagCallbacks) {
        // The loop above reported the loops before this one; the last loop's step comes here, just
        // ahead of OnComplete.
        if (!Call(index, &TweenCold::OnStepComplete)) return true;
        if (!Call(index, &TweenCold::OnComplete)) return true;
    }
    // An item stays Completed instead of dying, because its sequence may run it again in another
    // loop or backwards.
    if (!(h.Flags & detail::FlagInSequence)) SetDead(index, true);
    return true;
}

[[gnu::always_inline]] inline float TweenManager::EaseAt(uint32_t index, float t) const {
    const TweenHot& h = Hot(index);
    // The curve's own parameters live in the cold part: read only by a tween that set them.
    const bool own = h.Flags & detail::FlagEaseParams;
    return detail::EaseValue(h.EaseKind, t, own ? Cold(index).EaseA : -1.0f, own ? Cold(index).EaseB : -1.0f);
}

// Moves the items to the given time of their sequence. Going back takes them in reverse list
// order, so where two items write the same value, the earlier one writes last and its value
// stands.
bool TweenManager::DriveItems(uint32_t index, double local, bool forward) {
    const TweenCold& c = Cold(index);
    const size_t count = c.Items.size();
    for (size_t n = 0; n < count; ++n) {
        const detail::SequenceItem item = c.Items[forward ? n : count - 1 - n];
        TweenHot& child = Hot(item.Index);
        if (child.State == TweenState::Dead || child.State == TweenState::Free) continue;
        const double span = TotalSpan(item.Index);
        const double childLocal = local - item.Start;
        // Keeps the item within its own span. For an item starting at 1 with span 2, times 0.5,
        // 2.5 and 5 give 0, 1.5 and 3.
        const double at = childLocal < 0.0 ? 0.0 : (childLocal > span ? span : childLocal);
        bool due;
        if (forward) {
            // The first half is needed for an item at position 0 exactly at its start, above all
            // one of length 0: at does not exceed Position there, yet it must start and complete.
            due = (child.State != TweenState::Completed && childLocal >= 0.0) || at > child.Position;
        } else {
            // An item that never started has changed nothing, so going back passes it by.
            due = (child.Flags & detail::FlagStarted) && at < child.Position;
        }
        if (!due) continue;
        if (!Goto(item.Index, at)) return false;
        if (Hot(index).State == TweenState::Dead) return true;
    }
    return true;
}

// Takes all items back to their start without calling callbacks. Last first matters when items
// share a value: with one from 0 to 5 and the next from 5 to 8, it writes 5 and then 0, so the
// next loop begins at 0.
void TweenManager::Rewind(uint32_t index) {
    const TweenCold& c = Cold(index);
    for (size_t n = c.Items.size(); n-- > 0;) {
        const uint32_t child = c.Items[n].Index;
        TweenHot& h = Hot(child);
        if (h.State == TweenState::Dead || h.State == TweenState::Free) continue;
        if (h.Kind == TweenKind::Sequence) {
            Rewind(child);
        } else if ((h.Flags & detail::FlagStarted) && h.Kind != TweenKind::None && TargetsAlive(child)) {
            Apply(child, EaseAt(child, 0.0f), 0);
        }
        // FlagStarted stays set, so the next loop uses the start values read the first time and
        // does not call OnStart again.
        h.Position = 0.0;
        h.LoopsDone = 0;
        if (h.State == TweenState::Completed) h.State = TweenState::Playing;
    }
}

// Runs once, after the delay, so whatever changed the value during the delay is taken into
// account. From here on, updates work from the stored start instead of reading the target's
// progress back.
void TweenManager::Startup(uint32_t index) {
    TweenHot& h = Hot(index);
    TweenCold& c = Cold(index);
    const bool relative = h.Flags & detail::FlagRelative;
    // Valid for the transform kinds only. For a FloatRef the same pointer is a float's address, so
    // this one must not be used there.
    auto* transform = static_cast<Transform*>(h.Target);
    switch (h.Kind) {
        case TweenKind::None:
        case TweenKind::Sequence: break;
        case TweenKind::FloatRef:
            h.From = *static_cast<float*>(h.Target);
            // The offset is turned into an absolute end: start 3 and offset 2 give To = 5.
            if (relative) h.To += h.From;
            break;
        case TweenKind::Setter: {
            if (!(h.Flags & detail::FlagFrom) && c.Getter) c.Getter(c.From.Raw);
            const bool linear = WithLinearType(c.Type, [&](auto type) {
                using V = decltype(type);
                const V from = c.From.As<V>(), to = c.To.As<V>();
                // From 10 with To 4 gives a change of 4 when relative, ending at 14, and of -6
                // otherwise, ending at 4.
                c.Change.Set(relative ? to : to - from);
            });
            // Quaternions have no Change: the offset is multiplied onto the start, and Apply
            // interpolates between From and To.
            if (!linear && relative) c.To.Set((c.From.As<Quaternion>() * c.To.As<Quaternion>()).Normalized());
            break;
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::LocalScale: {
            const Vector3 from = h.Kind == TweenKind::Position        ? transform->Position()
                                 : h.Kind == TweenKind::LocalPosition ? transform->LocalPosition()
                                                                      : transform->LocalScale();
            const Vector3 to = c.To.As<Vector3>();
            c.From.Set(from);
            c.Change.Set(relative ? to : to - from);
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const Quaternion q = h.Kind == TweenKind::Rotation ? transform->Rotation() : transform->LocalRotation();
            const auto mode = static_cast<RotateMode>(c.RotateMode);
            if (mode == RotateMode::Shortest) {
                c.From.Set(q);
                if (relative) c.To.Set((q * c.To.As<Quaternion>()).Normalized());
            } else {
                const Vector3 from = q.EulerAngles();
                const Vector3 to = c.To.As<Vector3>();
                Vector3 change = relative ? to : to - from;
                // From 350 to 10 degrees, Fast gives a change of 20, while Full keeps -340.
                // Relative angles are taken as given in both modes.
                if (mode == RotateMode::Fast && !relative) {
                    change = {Engine::DeltaAngle(from.x, to.x), Engine::DeltaAngle(from.y, to.y),
                              Engine::DeltaAngle(from.z, to.z)};
                }
                c.From.Set(from);
                c.Change.Set(change);
            }
            break;
        }
        case TweenKind::PunchPosition:
        // Punches and shakes need just the resting value, since Change already holds their
        // strength.
        case TweenKind::ShakePosition: c.From.Set(transform->LocalPosition()); break;
        case TweenKind::PunchScale: c.From.Set(transform->LocalScale()); break;
        case TweenKind::PunchRotation:
        case TweenKind::ShakeRotation: c.From.Set(transform->LocalRotation()); break;
    }
}

[[gnu::always_inline]] inline void TweenManager::Apply(uint32_t index, float eased, int loop) {
    TweenHot& h = Hot(index);
    const TweenCold& c = Cold(index);
    // Incremental adds the loops already run: in loop 2 at 0.25, e is 2.25, so from 0 with a
    // change of 10 the value is 22.5.
    const float e =
        h.LoopMode == static_cast<uint8_t>(LoopType::Incremental) ? eased + static_cast<float>(loop) : eased;
    auto* transform = static_cast<Transform*>(h.Target);
    switch (h.Kind) {
        case TweenKind::None:
        case TweenKind::Sequence: break;
        case TweenKind::FloatRef: *static_cast<float*>(h.Target) = detail::FloatAt(h, e); break;
        case TweenKind::Setter: {
            if (!c.Setter) break;
            // From + change * eased, handed to the setter as the value type itself.
            const bool linear = WithLinearType(c.Type, [&](auto type) {
                using V = decltype(type);
                const V v = AlongChange(c.From.As<V>(), c.Change.As<V>(), e);
                // The setter gets the address of a local, which it may use only during the call.
                c.Setter(&v);
            });
            if (!linear) {
                // Uses eased and not e: rotations do not carry on from loop to loop in Incremental
                // mode.
                const Quaternion v = Quaternion::SlerpUnclamped(c.From.As<Quaternion>(), c.To.As<Quaternion>(), eased);
                c.Setter(&v);
            }
            break;
        }
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::LocalScale: {
            const Vector3 v = AlongChange(c.From.As<Vector3>(), c.Change.As<Vector3>(), e);
            if (h.Kind == TweenKind::Position) {
                // With a partial mask the other axes are read afresh on each update, so something
                // else may move them in the meantime.
                transform->SetPosition(c.AxisMask == 7 ? v : Merge(transform->Position(), v, c.AxisMask));
            } else if (h.Kind == TweenKind::LocalPosition) {
                transform->SetLocalPosition(c.AxisMask == 7 ? v : Merge(transform->LocalPosition(), v, c.AxisMask));
            } else {
                transform->SetLocalScale(c.AxisMask == 7 ? v : Merge(transform->LocalScale(), v, c.AxisMask));
            }
            break;
        }
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quaternion q;
            if (static_cast<RotateMode>(c.RotateMode) == RotateMode::Shortest) {
                q = Quaternion::SlerpUnclamped(c.From.As<Quaternion>(), c.To.As<Quaternion>(), eased);
            } else {
                q = Quaternion::Euler(AlongChange(c.From.As<Vector3>(), c.Change.As<Vector3>(), eased));
            }
            if (h.Kind == TweenKind::Rotation) {
                transform->SetRotation(q);
            } else {
                transform->SetLocalRotation(q);
            }
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation: {
            const float wave = detail::PunchWave(eased, detail::Swings(c.Vibrato, h.Duration), c.Elasticity);
            // The offset is added to the stored start and not to the present value, so updates do
            // not pile up. Anything else that moves the transform meanwhile is overwritten.
            const Vector3 offset = c.Change.As<Vector3>() * wave;
            if (h.Kind == TweenKind::PunchPosition) {
                transform->SetLocalPosition(c.From.As<Vector3>() + offset);
            } else if (h.Kind == TweenKind::PunchScale) {
                transform->SetLocalScale(c.From.As<Vector3>() + offset);
            } else {
                // Multiplied on the right, so the angles turn about the object's own axes at rest.
                transform->SetLocalRotation(c.From.As<Quaternion>() * Quaternion::Euler(offset));
            }
            break;
        }
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation: {
            const Vector3 offset = detail::ShakeOffset(eased, detail::Swings(c.Vibrato, h.Duration),
                                                       c.Change.As<Vector3>(), c.Elasticity, c.FadeOut, c.Seed);
            if (h.Kind == TweenKind::ShakePosition) {
                transform->SetLocalPosition(c.From.As<Vector3>() + offset);
            } else {
                transform->SetLocalRotation(c.From.As<Quaternion>() * Quaternion::Euler(offset));
            }
            break;
        }
    }
}

// ---- control ----

void TweenManager::CompleteNow(uint32_t index) {
    TweenHot& h = Hot(index);
    if (h.State == TweenState::Dead || h.State == TweenState::Free) return;
    if (h.Loops < 0) h.Loops = h.LoopsDone + 1;  // endless: finish the loop under way
    const double end = static_cast<double>(h.Delay) + static_cast<double>(h.Loops) * h.Duration;
    // Goto does the rest, from the final value to OnComplete and SetDead. An endless tween with 3
    // loops done has just been given 4, so it ends with the fourth.
    if (!Goto(index, end)) KillTree(index, false);
}

// visit returns false to stop the walk. It may kill tweens, since slots stay where they are and
// State is read anew at each one. A tween that a callback starts meanwhile is visited too if its
// slot lies ahead.
template <class F>
void TweenManager::ForEachActive(F&& visit) const {
    // Running or paused tweens that the manager drives (sequence items go with their sequence).
    for (size_t chunk = 0; chunk < _hot.size(); ++chunk) {
        if (_chunkLive[chunk] == 0) continue;
        const auto base = static_cast<uint32_t>(chunk << ChunkShift);
        for (uint32_t j = 0; j < ChunkSize; ++j) {
            const uint32_t index = base + j;
            const TweenHot& h = Hot(index);
            if (h.Flags & detail::FlagInSequence) continue;
            if (h.State != TweenState::Playing && h.State != TweenState::Paused) continue;
            if (!visit(index, h)) return;
        }
    }
}

// Compares handles, not addresses, so a new object that reuses the index of a destroyed one does
// not match.
bool TweenManager::Targets(uint32_t index, const Object& target) const {
    const TweenHot& h = Hot(index);
    return (h.Flags & detail::FlagTarget) && h.TargetIndex == target.HandleIndex() &&
           h.TargetGeneration == target.HandleGeneration();
}

bool TweenManager::OwnedBy(uint32_t index, const Object& owner) const {
    const TweenCold& c = Cold(index);
    return (Hot(index).Flags & detail::FlagOwner) && c.OwnerIndex == owner.HandleIndex() &&
           c.OwnerGeneration == owner.HandleGeneration();
}

// Matches the target as well as the owner given by SetOwner. Items are not looked at, so a
// sequence is not killed because one of its items moves this object.
int TweenManager::Kill(const Object& target, bool complete) {
    int count = 0;
    ForEachActive([&](uint32_t index, const TweenHot&) {
        if (!Targets(index, target) && !OwnedBy(index, target)) return true;
        ++count;
        if (complete) CompleteNow(index);
        // Visited tweens are never items, so there is no parent to climb to. After CompleteNow has
        // ended the tween this does nothing, and OnKill is not repeated.
        SetDead(index, true);
        return true;
    });
    return count;
}

// Unlike Kill, this looks at the target alone; tweens merely owned by the object run on.
int TweenManager::Complete(const Object& target) {
    int count = 0;
    ForEachActive([&](uint32_t index, const TweenHot&) {
        if (!Targets(index, target)) return true;
        ++count;
        CompleteNow(index);
        return true;
    });
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    ForEachActive([&](uint32_t index, const TweenHot&) {
        // Counts a sequence once, whatever it contains.
        ++count;
        if (complete) CompleteNow(index);
        SetDead(index, true);
        return true;
    });
    return count;
}

// Stops at the first match. Tweens that only have the object as owner, and items inside sequences,
// do not count.
bool TweenManager::IsTweening(const Object& target) const {
    bool found = false;
    ForEachActive([&](uint32_t index, const TweenHot&) {
        found = Targets(index, target);
        return !found;
    });
    return found;
}

// Counted afresh by walking the chunks in use, so the cost grows with the pool. Paused tweens and
// delayed calls are included, and a sequence counts as one.
size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    ForEachActive([&](uint32_t, const TweenHot&) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace Engine
