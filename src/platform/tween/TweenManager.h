#pragma once
// The tweens of one world. Each World owns one manager, made on first use
// (`TweenManager::Of(world)`); it joins the frame loop as a WorldSystem and advances at step 5:
// game-time tweens by the scaled frame delta (time scale 0 stops them), real-time tweens by the
// unscaled one. Game code normally goes through the static helpers of Tweens.h, which find the
// manager from the target's world (or World::Current() when there is no target).
//
// Storage is pooled: tween slots live in fixed-size chunks that are never moved (callbacks may
// start tweens during an update), slots are recycled through a free list, and the update walks
// the slots in memory order (so tweens are updated in slot order, not strictly creation order). Once the pool is warm, making, advancing and finishing
// tweens allocates nothing (callbacks whose captures exceed TweenCallback's inline room aside).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/detail/TweenRecord.h"

namespace Engine {

class Transform;

class TweenManager final : public Object, public WorldSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of `world`, made and added to its systems on first use.
    static TweenManager& Of(World& world) { return world.OwnedSystem<TweenManager>(); }

    void AdvanceTimers(World& world) override;
    // Advances every tween: game-time ones by `gameDelta`, real-time ones by `realDelta` seconds.
    void Advance(float gameDelta, float realDelta);

    // ---- making tweens (the helpers of Tweens.h wrap these) ----
    // A float written through a pointer; `owner` (optional) must outlive the float.
    Tween To(float& value, float end, float duration, const Object* owner = nullptr);
    // Any value type through a setter (void(T)); the start is read from `getter` (T()) when it
    // begins. Small callables (a captured `this`) are stored without allocating.
    template <class T, class G, class S>
    Tween To(G getter, S setter, T end, float duration, const Object* target = nullptr);
    // From `from` to `to`; every update passes the value to `onValue` (void(T)).
    template <class T, class S>
    Tween Value(T from, T to, float duration, S onValue, const Object* target = nullptr);
    // Transforms. `axisMask` bits 1, 2, 4 choose which of x, y, z a position or scale tween writes.
    Tween TransformTween(detail::TweenKind kind, Transform& target, Vector3 end, float duration, uint8_t axisMask = 7);
    Tween RotationTween(Transform& target, bool local, Quaternion end, float duration);
    Tween RotationTween(Transform& target, bool local, Vector3 eulerEnd, float duration, RotateMode mode);
    Tween Punch(detail::TweenKind kind, Transform& target, Vector3 punch, float duration, int vibrato,
                float elasticity);
    Tween Shake(detail::TweenKind kind, Transform& target, float duration, Vector3 strength, int vibrato,
                float randomness, bool fadeOut);
    // Calls `callback` after `seconds` of game or real time.
    Tween DelayedCall(float seconds, TweenCallback callback, TweenClock clock = TweenClock::Game);
    Sequence CreateSequence();

    // ---- control ----
    // Kills every tween (not the items inside sequences) whose target or owner is `target`;
    // returns how many.
    int Kill(const Object& target, bool complete = false);
    int Complete(const Object& target);
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Running or paused tweens (sequence items not counted).
    size_t ActiveCount() const;
    // Slots in the pool (for tests and the overlay).
    size_t Capacity() const { return _hot.size() * ChunkSize; }
    // Grows the pool to at least `count` slots so that making that many tweens allocates nothing.
    void Reserve(size_t count);

private:
    friend struct detail::TweenAccess;
    friend class Sequence;

    static constexpr uint32_t ChunkShift = 10;
    static constexpr uint32_t ChunkSize = 1u << ChunkShift;

    detail::TweenHot& Hot(uint32_t i) { return (*_hot[i >> ChunkShift])[i & (ChunkSize - 1)]; }
    const detail::TweenHot& Hot(uint32_t i) const { return (*_hot[i >> ChunkShift])[i & (ChunkSize - 1)]; }
    detail::TweenCold& Cold(uint32_t i) { return (*_cold[i >> ChunkShift])[i & (ChunkSize - 1)]; }
    const detail::TweenCold& Cold(uint32_t i) const { return (*_cold[i >> ChunkShift])[i & (ChunkSize - 1)]; }
    // The slot of a live handle, or -1.
    int64_t Resolve(uint32_t index, uint32_t generation) const;

    uint32_t Allocate(detail::TweenKind kind, float duration, const Object* target);
    Tween Handle(uint32_t index) { return Tween(this, index, Hot(index).Generation); }
    Tween MakeSetter(detail::ValueType type, const void* from, const void* to, float duration, bool hasFrom,
                     std::function<void(const void*)> setter, std::function<void(void*)> getter, const Object* target);

    // Moves a tween to `position` on its own clock, applying its value and running the callbacks
    // it crosses. Returns false when the tween stopped because its target or owner is gone.
    bool Goto(uint32_t index, double position);
    bool TargetsAlive(uint32_t index) const;
    void Startup(uint32_t index);
    // The tween's curve at fraction t.
    float EaseAt(uint32_t index, float t) const;
    void Apply(uint32_t index, float eased, int loop);
    bool DriveItems(uint32_t index, double local, bool forward);
    void Rewind(uint32_t index);
    void SetDead(uint32_t index, bool callKill);
    void KillTree(uint32_t index, bool callKill);
    void Release(uint32_t index);
    void CompleteNow(uint32_t index);
    double TotalSpan(uint32_t index) const;  // delay + loops; endless counts one loop
    void RefreshSequenceDuration(uint32_t index);
    // Visits the running and paused tweens the manager drives (not sequence items), in slot order,
    // as visit(index, hot) -> keep going.
    template <class F>
    void ForEachActive(F&& visit) const;
    bool Targets(uint32_t index, const Object& target) const;
    bool OwnedBy(uint32_t index, const Object& owner) const;
    // Runs a callback of a tween; false if the tween was killed by it.
    bool Call(uint32_t index, TweenCallback detail::TweenCold::*which);

    std::vector<std::unique_ptr<std::array<detail::TweenHot, ChunkSize>>> _hot;
    std::vector<std::unique_ptr<std::array<detail::TweenCold, ChunkSize>>> _cold;
    std::vector<uint32_t> _free;        // recycled slots, reused last-in first-out
    std::vector<uint32_t> _chunkLive;   // slots in use per chunk: empty chunks are skipped
    std::vector<uint32_t> _madeInPass;  // tweens made during the update, held back until the next
    bool _updating = false;
};

// ---- templates ----

namespace detail {
template <class T>
constexpr ValueType ValueTypeOf() {
    if constexpr (std::is_same_v<T, float>)
        return ValueType::Float;
    else if constexpr (std::is_same_v<T, double>)
        return ValueType::Double;
    else if constexpr (std::is_same_v<T, Vector2>)
        return ValueType::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return ValueType::Vector3;
    else if constexpr (std::is_same_v<T, Color>)
        return ValueType::Color;
    else {
        static_assert(std::is_same_v<T, Quaternion>,
                      "tweenable types: float, double, Vector2, Vector3, Color, Quaternion");
        return ValueType::Quaternion;
    }
}
}  // namespace detail

template <class T, class G, class S>
Tween TweenManager::To(G getter, S setter, T end, float duration, const Object* target) {
    T from{};
    return MakeSetter(
        detail::ValueTypeOf<T>(), &from, &end, duration, false,
        [s = std::move(setter)](const void* v) { s(*static_cast<const T*>(v)); },
        [g = std::move(getter)](void* out) { *static_cast<T*>(out) = g(); }, target);
}

template <class T, class S>
Tween TweenManager::Value(T from, T to, float duration, S onValue, const Object* target) {
    return MakeSetter(
        detail::ValueTypeOf<T>(), &from, &to, duration, true,
        [s = std::move(onValue)](const void* v) { s(*static_cast<const T*>(v)); }, nullptr, target);
}

}  // namespace Engine
