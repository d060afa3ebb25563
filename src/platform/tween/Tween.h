#pragma once
// Handle of one running tween (or sequence, or delayed call) and its chainable options:
//
//   Tweens::Move(transform, end, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Land(); });
//
// A handle is a small value (copy it freely). It is generational: once its tween has finished or
// been killed, or its world is gone, every call on it does nothing and IsActive() is false, even
// after the slot has been reused by a newer tween. An empty handle (default-constructed, or
// returned when a tween could not be made) behaves the same way.
//
// Options are read when the tween starts (its first update after the delay): set them in the
// frame the tween is made. Callbacks run on the main thread inside the tween update (frame step
// 5); they may kill tweens or start new ones. They are not called once the tween's target or
// owner has been destroyed: the tween then stops silently.
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCallback.h"

namespace Engine {

class TweenManager;

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run back from the end value to the start value
    Incremental,  // every loop continues from where the last one ended (numeric and vector tweens)
};

enum class TweenClock : uint8_t {
    Game,  // scaled frame time: slowed by the time scale, stopped at time scale 0
    Real,  // unscaled real time
};

enum class RotateMode : uint8_t {
    Shortest,  // spherical interpolation along the shortest arc (never more than 180 degrees)
    Fast,      // straight interpolation of Euler angles, each axis the short way round (at most 180)
    Full,      // straight interpolation of Euler angles as given: 0 to 720 turns twice
};

namespace detail {
// Non-template implementation behind the chainable options (Tween.cpp).
struct TweenAccess {
    static bool IsActive(TweenManager* m, uint32_t index, uint32_t generation);
    static bool IsPlaying(TweenManager* m, uint32_t index, uint32_t generation);
    static void SetEase(TweenManager* m, uint32_t index, uint32_t generation, Ease ease, float a, float b);
    static void SetDelay(TweenManager* m, uint32_t index, uint32_t generation, float seconds);
    static void SetLoops(TweenManager* m, uint32_t index, uint32_t generation, int loops, LoopType type);
    static void SetRelative(TweenManager* m, uint32_t index, uint32_t generation, bool relative);
    static void SetSpeed(TweenManager* m, uint32_t index, uint32_t generation, float factor);
    static void SetClock(TweenManager* m, uint32_t index, uint32_t generation, TweenClock clock);
    static void SetOwner(TweenManager* m, uint32_t index, uint32_t generation, const Object* owner);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    static void SetCallback(TweenManager* m, uint32_t index, uint32_t generation, Callback which,
                            TweenCallback callback);
    static void Kill(TweenManager* m, uint32_t index, uint32_t generation, bool complete);
    static void Complete(TweenManager* m, uint32_t index, uint32_t generation);
    static void SetPaused(TweenManager* m, uint32_t index, uint32_t generation, bool paused);
    static float Duration(TweenManager* m, uint32_t index, uint32_t generation, bool includeLoops);
    static float Elapsed(TweenManager* m, uint32_t index, uint32_t generation);
};
}  // namespace detail

// Options and control shared by tweens and sequences; every setter returns the handle itself.
template <class Self>
class TweenOptions {
public:
    // Curve of every loop (Ease::Unset: the engine default, OutQuad unless changed).
    Self& SetEase(Ease ease) { return Do(&detail::TweenAccess::SetEase, ease, -1.0f, -1.0f); }
    // Back curves: overshoot (default 1.70158). Elastic curves: amplitude (default 1).
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        return Do(&detail::TweenAccess::SetEase, ease, overshootOrAmplitude, -1.0f);
    }
    // Elastic curves: amplitude and period (fraction of the duration, default 0.3; 0.45 in-out).
    Self& SetEase(Ease ease, float amplitude, float period) {
        return Do(&detail::TweenAccess::SetEase, ease, amplitude, period);
    }
    // Seconds (on the tween's clock) before the first loop. Default 0.
    Self& SetDelay(float seconds) { return Do(&detail::TweenAccess::SetDelay, seconds); }
    // Number of loops, -1 for endless. Default 1 (no repeat).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do(&detail::TweenAccess::SetLoops, loops, type);
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { return Do(&detail::TweenAccess::SetRelative, relative); }
    // Own speed factor on top of the clock: 2 runs twice as fast. Default 1; negative is refused.
    Self& SetSpeed(float factor) { return Do(&detail::TweenAccess::SetSpeed, factor); }
    // Game time (default) or real time.
    Self& SetClock(TweenClock clock) { return Do(&detail::TweenAccess::SetClock, clock); }
    // Ties the tween to an object besides its target (typically the component whose callbacks it
    // calls): once that object is destroyed the tween stops without calling anything.
    Self& SetOwner(const Object& owner) { return Do(&detail::TweenAccess::SetOwner, &owner); }

    // Once, when the first loop begins (after the delay).
    Self& OnStart(TweenCallback f) { return Cb(detail::TweenAccess::Callback::Start, std::move(f)); }
    // After every update that moved the tween.
    Self& OnUpdate(TweenCallback f) { return Cb(detail::TweenAccess::Callback::Update, std::move(f)); }
    // At the end of every loop (the last one included).
    Self& OnStepComplete(TweenCallback f) { return Cb(detail::TweenAccess::Callback::StepComplete, std::move(f)); }
    // When the last loop ends, or Complete() is called.
    Self& OnComplete(TweenCallback f) { return Cb(detail::TweenAccess::Callback::Complete, std::move(f)); }
    // When the tween goes away: after completing, or when killed.
    Self& OnKill(TweenCallback f) { return Cb(detail::TweenAccess::Callback::Kill, std::move(f)); }

    // Running or paused, not finished, not killed.
    bool IsActive() const { return detail::TweenAccess::IsActive(_manager.Get(), _index, _generation); }
    bool IsPlaying() const { return detail::TweenAccess::IsPlaying(_manager.Get(), _index, _generation); }
    // Stops the tween where it stands; with `complete` it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false) { detail::TweenAccess::Kill(_manager.Get(), _index, _generation, complete); }
    // Jumps to the end (endless loops: the end of the current loop) and finishes.
    void Complete() { detail::TweenAccess::Complete(_manager.Get(), _index, _generation); }
    void Pause() { detail::TweenAccess::SetPaused(_manager.Get(), _index, _generation, true); }
    void Play() { detail::TweenAccess::SetPaused(_manager.Get(), _index, _generation, false); }
    // Seconds of one loop (or of all loops, -1 for endless), without the delay.
    float Duration(bool includeLoops = false) const {
        return detail::TweenAccess::Duration(_manager.Get(), _index, _generation, includeLoops);
    }
    // Seconds on the tween's own clock since it began, delay included. Endless restart and yoyo
    // loops count from the delay to the loop under way (a yoyo: the pair of loops under way).
    float Elapsed() const { return detail::TweenAccess::Elapsed(_manager.Get(), _index, _generation); }

    TweenManager* Manager() const { return _manager.Get(); }
    uint32_t Index() const { return _index; }
    uint32_t Generation() const { return _generation; }
    bool operator==(const TweenOptions& o) const {
        return _manager == o._manager && _index == o._index && _generation == o._generation;
    }

protected:
    TweenOptions() = default;
    TweenOptions(TweenManager* manager, uint32_t index, uint32_t generation)
        : _manager(manager), _index(index), _generation(generation) {}

    template <class F, class... A>
    Self& Do(F f, A... args) {
        f(_manager.Get(), _index, _generation, args...);
        return static_cast<Self&>(*this);
    }
    Self& Cb(detail::TweenAccess::Callback which, TweenCallback f) {
        detail::TweenAccess::SetCallback(_manager.Get(), _index, _generation, which, std::move(f));
        return static_cast<Self&>(*this);
    }

    Ref<TweenManager> _manager;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation);  // made by the manager
};

}  // namespace Engine
