#pragma once
// Internal storage of the tween manager. A tween is one slot in two parallel pools: the hot part
// (what a plain float tween reads and writes every update, one cache line) and the cold part
// (values of the other kinds, options, callbacks, sequence items). Slots are recycled; the
// generation in the hot part tells a live handle from a stale one.
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/SmallBlocks.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCallback.h"

namespace Engine::detail {

enum class TweenKind : uint8_t {
    None,      // delayed calls and sequence callbacks: time only
    FloatRef,  // writes a float through a pointer (the fast path)
    Setter,    // any value type through a setter (and an optional getter for the start)
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    PunchPosition,  // local position
    PunchScale,
    PunchRotation,  // local rotation
    ShakePosition,  // local position
    ShakeRotation,  // local rotation
    Sequence,
};

enum class ValueType : uint8_t { Float, Double, Vector2, Vector3, Color, Quaternion };

enum class TweenState : uint8_t { Free, Playing, Paused, Completed, Dead };

enum TweenFlags : uint16_t {
    FlagRealTime = 1 << 0,
    FlagStarted = 1 << 1,
    FlagCallbacks = 1 << 2,   // has at least one callback
    FlagTarget = 1 << 3,      // TargetIndex/TargetGeneration must still resolve
    FlagOwner = 1 << 4,       // the cold owner handle must still resolve
    FlagInSequence = 1 << 5,  // driven by its parent sequence, not by the manager
    FlagRelative = 1 << 6,
    FlagFrom = 1 << 7,         // start value given, not read from the target
    FlagLocked = 1 << 8,       // a sequence that has started: no more items
    FlagFast = 1 << 9,         // plain float tween with no callbacks or loops: inline update
    FlagNew = 1 << 10,         // made during the current update pass: not advanced by it
    FlagUnitClock = 1 << 11,   // speed 1 and no delay: the inline update skips both
    FlagEaseParams = 1 << 12,  // the curve's parameters are the cold EaseA/EaseB, not its defaults
};

// Up to 16 bytes of any tweened value type.
struct TweenValue {
    alignas(8) unsigned char Raw[16] = {};

    template <class T>
    T As() const {
        static_assert(sizeof(T) <= sizeof(Raw));
        T v;
        std::memcpy(&v, Raw, sizeof(T));
        return v;
    }
    template <class T>
    void Set(const T& v) {
        static_assert(sizeof(T) <= sizeof(Raw));
        std::memcpy(Raw, &v, sizeof(T));
    }
};

struct alignas(64) TweenHot {
    double Position = 0.0;    // seconds on the tween's own clock since it began, delay included
    float Delay = 0.0f;       // seconds before the first loop
    float Duration = 0.0f;    // seconds of one loop
    uint32_t Generation = 1;  // moves on when the slot dies: tells live handles from stale ones
    float Speed = 1.0f;       // own speed factor on top of the clock
    int32_t Loops = 1;        // -1: endless
    int32_t LoopsDone = 0;    // loops finished (crossings already reported)
    TweenKind Kind = TweenKind::None;
    Ease EaseKind = Ease::Unset;
    TweenState State = TweenState::Free;
    uint8_t LoopMode = 0;  // LoopType
    uint16_t Flags = 0;
    uint16_t Pad = 0;
    uint32_t TargetIndex = 0;
    uint32_t TargetGeneration = 0;
    void* Target = nullptr;  // float*, Transform*...; only used while the target handle resolves
    float From = 0.0f;       // FloatRef start and end
    float To = 0.0f;
};
static_assert(sizeof(TweenHot) == 64);

// Keeps FlagUnitClock in step with Speed and Delay (call after changing either).
inline void RefreshUnitClock(TweenHot& h) {
    const bool unit = h.Speed == 1.0f && h.Delay == 0.0f;
    h.Flags = static_cast<uint16_t>(unit ? (h.Flags | FlagUnitClock) : (h.Flags & ~FlagUnitClock));
}

struct SequenceItem {
    uint32_t Index = 0;
    float Start = 0.0f;  // seconds from the start of the sequence
};

// Its first cache line holds what a step of a value or transform tween reads (the owner check, the
// type, the values), so such a step touches one line of it.
struct alignas(64) TweenCold {
    uint32_t OwnerIndex = 0;
    uint32_t OwnerGeneration = 0;
    uint32_t Parent = 0;  // index + 1 of the sequence that drives this tween; 0 for none
    ValueType Type = ValueType::Float;
    uint8_t RotateMode = 0;
    uint8_t AxisMask = 7;  // which of x, y, z a vector tween writes
    bool FadeOut = true;
    TweenValue From, To, Change;  // Change = To - From, or the punch / shake strength
    float EaseA = -1.0f;          // overshoot or amplitude; negative: the curve's default
    float EaseB = -1.0f;          // period
    int32_t Vibrato = 10;
    float Elasticity = 1.0f;  // punch: how far the back swing goes (0..1); shake: randomness in degrees
    uint32_t Seed = 0;
    TweenCallback OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;
    std::function<void(const void*)> Setter;
    std::function<void(void*)> Getter;
    PooledVector<SequenceItem> Items;  // small blocks: sequences come and go frame after frame
    float LastAppendStart = 0.0f;
};

}  // namespace Engine::detail
