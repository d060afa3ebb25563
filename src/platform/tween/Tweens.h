#pragma once
// The tween engine's entry points for game code: tweens of transforms and values, punches and
// shakes, delayed calls, sequences, and killing by target.
//
//   Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
//   Tweens::LocalMoveY(stamper, 0.3f, 0.1f).OnComplete([this] { StampDone(); }).SetOwner(*this);
//   Tweens::Value(0.0, balance, 1.1f, [this](double v) { Show(v); }).SetEase(Ease::Linear).SetOwner(*this);
//   Tweens::DelayedCall(2.0f, [this] { Despawn(); }, /*realTime=*/true).SetOwner(*this);
//   Tweens::Kill(transform);  // every tween on it, where it stands
//
// Every tween starts from the target's value at its first update (after its delay), so a tween
// made in the same frame as a direct write sees that write. Transform tweens hold their
// transform as a weak handle: once the object is destroyed they stop without touching it or
// calling anything. Callbacks that capture a component should tie the tween to it with
// SetOwner, for the same guarantee.
//
// Which manager: a tween of a target runs in the target's world (TweenManager::Of); tweens
// without one (values, delayed calls, sequences) and tweens of assets (materials) in
// World::Current(), the world most recently made or stepped. Without any world they are refused
// (logged) and an empty handle is returned; so is a tween of a scene object, transform or
// component that is in no world (a template's tree, an object in no scene). Kill, Complete and
// IsTweening on such a target do nothing.
//
// Defaults: ease OutQuad (Eases::SetDefault changes it for new tweens), no delay, one loop,
// game time, speed 1. Punches and shakes ease linearly by default (their motion decays by itself).
#include <functional>
#include <string_view>

#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Material;
class RectTransform;

struct Tweens {
    // ---- transforms: position (world or local), single axes, scale, rotation ----
    static Tween Move(Transform& t, Vector3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float uniformEnd, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    static Tween ScaleZ(Transform& t, float end, float duration);
    // World rotation to Euler angles (degrees); see RotateMode. Default: Fast.
    static Tween Rotate(Transform& t, Vector3 eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& t, Quaternion end, float duration);
    static Tween LocalRotate(Transform& t, Vector3 eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, Quaternion end, float duration);

    // ---- punches: out towards `punch` and back, swinging `vibrato` times a second ----
    // elasticity 0..1: how far the back swings go past the start (1 = as far as forward).
    static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Punch in Euler degrees on the local rotation.
    static Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // ---- shakes: random swings around the start, back on it at the end ----
    // strength per axis (units, or degrees for rotation); vibrato: swings per second;
    // randomness: degrees (0..180) a swing's direction may turn from the last; fadeOut: the
    // swings shrink to nothing over the duration. Local position / local rotation.
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // ---- values ----
    // A float or double written in place; give `owner` when the value lives in an object
    // (the tween stops once the owner is destroyed). A float tween is the cheapest there is.
    static Tween To(float& value, float end, float duration, const Object* owner = nullptr);
    static Tween To(double& value, double end, float duration, const Object* owner = nullptr);
    // Any tweenable value (float, double, Vector2, Vector3, Color, Quaternion) through a getter
    // T() and a setter void(T); `target` (optional) is what it animates: killable by target and
    // stopped once destroyed.
    template <class T, class G, class S>
    static Tween To(G getter, S setter, T end, float duration, const Object* target = nullptr) {
        TweenManager* m = ManagerFor(target);
        return m ? m->To<T>(std::move(getter), std::move(setter), end, duration, target) : Tween{};
    }
    // From `from` to `to`, passing each value to `onValue` (void(T)).
    template <class T, class S>
    static Tween Value(T from, T to, float duration, S onValue, const Object* target = nullptr) {
        TweenManager* m = ManagerFor(target);
        return m ? m->Value<T>(from, to, duration, std::move(onValue), target) : Tween{};
    }
    // An anchored UI position through its getter and setter, tied to the UI element `target`.
    template <class G, class S>
    static Tween AnchorPos(const Object& target, G getter, S setter, Vector2 end, float duration) {
        return To<Vector2>(std::move(getter), std::move(setter), end, duration, &target);
    }
    // Colour, or only its alpha, through a getter and setter, tied to `target`.
    template <class G, class S>
    static Tween Color(const Object& target, G getter, S setter, Engine::Color end, float duration) {
        return To<Engine::Color>(std::move(getter), std::move(setter), end, duration, &target);
    }
    template <class G, class S>
    static Tween Fade(const Object& target, G getter, S setter, float alpha, float duration) {
        return To<float>([getter]() mutable { return getter().a; },
                         [getter, setter](float a) mutable { setter(getter().WithAlpha(a)); }, alpha, duration,
                         &target);
    }

    // ---- UI and materials (ColorTweens.cpp; include ColorTweens.h for the types) ----
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    // Main colour of a material, or one of its named colour properties ("_EmissionColor").
    static Tween Color(Material& material, Engine::Color end, float duration);
    static Tween Color(Material& material, std::string_view property, Engine::Color end, float duration);
    static Tween Fade(Material& material, float alpha, float duration);
    // Colour or alpha of a UI image or text.
    static Tween Color(Graphic& graphic, Engine::Color end, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);

    // ---- timing ----
    // Calls `callback` after `seconds` of game time, or of real time with realTime.
    static Tween DelayedCall(float seconds, TweenCallback callback, bool realTime = false);
    static Sequence CreateSequence();

    // ---- control by target ----
    // Every tween whose target (or owner) is `target`, where it stands or, with `complete`, at
    // its end. Items inside sequences are not matched. Returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int Complete(const Object& target);
    static bool IsTweening(const Object& target);
    // Every tween of the current world.
    static int KillAll(bool complete = false);

    // The manager of the target's world, or of World::Current() (null, logged, when none or when
    // the target is a scene object or component in no world).
    static TweenManager* ManagerFor(const Object* target);
};

}  // namespace Engine
