/*
 * Turns one-line tween requests into calls on the manager of the right world. The world is looked
 * up afresh on each call from the target, so no state is kept here. Calls that start something go
 * through `ManagerFor`, which logs a refusal, and then return an empty handle; calls that kill,
 * complete or query go through `ExistingManagerFor`, which stays silent, and return 0 or false.
 * The manager does the actual work, so what is decided here is the world, the tween kind, the axis
 * mask and the local or world flag.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Engine {

namespace {

// Where tweens of `target` run. Scene objects and components run in the world of their scene;
// one outside every world (a template's tree, an object never put in a scene, a component never
// added) has nowhere to run, so `placed` turns false. Other objects (assets such as materials)
// and no target at all use World::Current().
World* WorldOf(const Object* target, bool& placed) {
    // Stays true for a null target or an asset, so a null result with `placed` still true means
    // that there is no current world, not that the target is outside one.
    placed = true;
    const SceneObject* object = dynamic_cast<const SceneObject*>(target);
    if (const auto* component = dynamic_cast<const Component*>(target)) {
        // Checked before `Owner()` is used below; a component without an owner has no scene object
        // to take a world from.
        if (!component->HasOwner()) {
            placed = false;
            return nullptr;
        }
        object = &component->Owner();
    }
    if (object) {
        World* world = object->GetWorld();
        placed = world != nullptr;
        return world;
    }
    // Read at the time of the call. A tween on an asset is therefore found again by a later kill
    // or query only while the world it was started in is still the current one.
    return World::Current();
}

// The name a refusal message gives for `target`: its scene object when it has one.
const Object* ContextOf(const Object* target) {
    if (const auto* component = dynamic_cast<const Component*>(target); component && component->HasOwner()) {
        return &component->Owner();
    }
    return target;
}

// The manager for control calls (kill, complete, query): nothing to do, and nothing to say, for
// a target in no world, since no tween can be running on it.
TweenManager* ExistingManagerFor(const Object* target) {
    // Required by `WorldOf` but not read: both reasons for a null world lead to the same silent
    // null here.
    bool placed = true;
    World* world = WorldOf(target, placed);
    // `Of` makes the manager on first use, so even a query creates one in a world that had none,
    // and then finds no tweens in it.
    return world ? &TweenManager::Of(*world) : nullptr;
}

}  // namespace

TweenManager* Tweens::ManagerFor(const Object* target) {
    bool placed = true;
    World* world = WorldOf(target, placed);
    // Tested before `world`, because an unplaced target also yields a null world and would
    // otherwise be reported as a missing current world.
    if (!placed) {
        Log::Error("Tween refused: its target is not in any world (a template, or an object in no scene)",
                   ContextOf(target));
        return nullptr;
    }
    if (!world) {
        Log::Error("Tween refused: there is no world to run it in", ContextOf(target));
        return nullptr;
    }
    return &TweenManager::Of(*world);
}

namespace {

TweenManager* ManagerOf(Transform& t) { return Tweens::ManagerFor(&t); }

// Shared path of the move and scale helpers. The default mask 7 is 1 + 2 + 4, so x, y and z are
// all written. On refusal the error is already logged, and the caller gets an empty `Tween`.
Tween Make(detail::TweenKind kind, Transform& t, Vector3 end, float duration, uint8_t mask = 7) {
    TweenManager* m = ManagerOf(t);
    return m ? m->TransformTween(kind, t, end, duration, mask) : Tween{};
}

}  // namespace

using K = detail::TweenKind;

Tween Tweens::Move(Transform& t, Vector3 end, float d) { return Make(K::Position, t, end, d); }
// The single-axis helpers fill the other components with 0 only as padding; the mask keeps them
// from being written. `MoveY` to 5 passes {0, 5, 0} with mask 2, so x and z stay free for other
// tweens.
Tween Tweens::MoveX(Transform& t, float end, float d) { return Make(K::Position, t, {end, 0, 0}, d, 1); }
Tween Tweens::MoveY(Transform& t, float end, float d) { return Make(K::Position, t, {0, end, 0}, d, 2); }
Tween Tweens::MoveZ(Transform& t, float end, float d) { return Make(K::Position, t, {0, 0, end}, d, 4); }
Tween Tweens::LocalMove(Transform& t, Vector3 end, float d) { return Make(K::LocalPosition, t, end, d); }
Tween Tweens::LocalMoveX(Transform& t, float end, float d) { return Make(K::LocalPosition, t, {end, 0, 0}, d, 1); }
Tween Tweens::LocalMoveY(Transform& t, float end, float d) { return Make(K::LocalPosition, t, {0, end, 0}, d, 2); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float d) { return Make(K::LocalPosition, t, {0, 0, end}, d, 4); }
Tween Tweens::Scale(Transform& t, Vector3 end, float d) { return Make(K::LocalScale, t, end, d); }
// Uniform scale: an end of 2 becomes {2, 2, 2} under the full mask, so the axes all end equal even
// if they start different.
Tween Tweens::Scale(Transform& t, float end, float d) { return Make(K::LocalScale, t, {end, end, end}, d); }
Tween Tweens::ScaleX(Transform& t, float end, float d) { return Make(K::LocalScale, t, {end, 0, 0}, d, 1); }
Tween Tweens::ScaleY(Transform& t, float end, float d) { return Make(K::LocalScale, t, {0, end, 0}, d, 2); }
Tween Tweens::ScaleZ(Transform& t, float end, float d) { return Make(K::LocalScale, t, {0, 0, end}, d, 4); }

Tween Tweens::Rotate(Transform& t, Vector3 eulerEnd, float d, RotateMode mode) {
    TweenManager* m = ManagerOf(t);
    // The `false` selects world rotation; the `LocalRotate` pair passes `true`. Only the Euler
    // overloads carry a `RotateMode`, since a quaternion end goes to the manager without one.
    return m ? m->RotationTween(t, false, eulerEnd, d, mode) : Tween{};
}
Tween Tweens::Rotate(Transform& t, Quaternion end, float d) {
    TweenManager* m = ManagerOf(t);
    return m ? m->RotationTween(t, false, end, d) : Tween{};
}
Tween Tweens::LocalRotate(Transform& t, Vector3 eulerEnd, float d, RotateMode mode) {
    TweenManager* m = ManagerOf(t);
    return m ? m->RotationTween(t, true, eulerEnd, d, mode) : Tween{};
}
Tween Tweens::LocalRotate(Transform& t, Quaternion end, float d) {
    TweenManager* m = ManagerOf(t);
    return m ? m->RotationTween(t, true, end, d) : Tween{};
}

Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    TweenManager* m = ManagerOf(t);
    return m ? m->Punch(K::PunchPosition, t, punch, d, vibrato, elasticity) : Tween{};
}
Tween Tweens::PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    TweenManager* m = ManagerOf(t);
    return m ? m->Punch(K::PunchScale, t, punch, d, vibrato, elasticity) : Tween{};
}
Tween Tweens::PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    TweenManager* m = ManagerOf(t);
    return m ? m->Punch(K::PunchRotation, t, punch, d, vibrato, elasticity) : Tween{};
}

Tween Tweens::ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    TweenManager* m = ManagerOf(t);
    return m ? m->Shake(K::ShakePosition, t, d, strength, vibrato, randomness, fadeOut) : Tween{};
}
Tween Tweens::ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // The explicit `Vector3` picks the overload above, so a strength of 0.5 shakes with {0.5, 0.5,
    // 0.5} and the manager lookup stays in one place.
    return ShakePosition(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    TweenManager* m = ManagerOf(t);
    return m ? m->Shake(K::ShakeRotation, t, d, strength, vibrato, randomness, fadeOut) : Tween{};
}
Tween Tweens::ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeRotation(t, d, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

// `owner` does two jobs: it chooses the world and is handed on so that the tween stops once it is
// gone. An owner outside every world refuses the tween, though the float itself is valid. With no
// owner, the caller must keep the float alive until the tween ends, as it is written through a
// pointer.
Tween Tweens::To(float& value, float end, float d, const Object* owner) {
    TweenManager* m = ManagerFor(owner);
    return m ? m->To(value, end, d, owner) : Tween{};
}

Tween Tweens::To(double& value, double end, float d, const Object* owner) {
    double* p = &value;
    // The manager's pointer form takes only floats, so a double goes through a getter and a
    // setter. Both copy `p`, which keeps them usable after this call returns, but the double must
    // still outlive the tween.
    return To<double>([p] { return *p; }, [p](double v) { *p = v; }, end, d, owner);
}

Tween Tweens::DelayedCall(float seconds, TweenCallback callback, bool realTime) {
    // No target is involved, so the current world runs the delay and no object's end cancels it;
    // whatever the callback captures must stay valid until it fires or is killed. Without a
    // current world the callback is dropped and never runs.
    TweenManager* m = ManagerFor(nullptr);
    return m ? m->DelayedCall(seconds, std::move(callback), realTime ? TweenClock::Real : TweenClock::Game) : Tween{};
}

Sequence Tweens::CreateSequence() {
    // Uses the current world, as there is no target to ask; without one the result is an empty
    // `Sequence`.
    TweenManager* m = ManagerFor(nullptr);
    return m ? m->CreateSequence() : Sequence{};
}

int Tweens::Kill(const Object& target, bool complete) {
    TweenManager* m = ExistingManagerFor(&target);
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::Complete(const Object& target) {
    TweenManager* m = ExistingManagerFor(&target);
    return m ? m->Complete(target) : 0;
}

bool Tweens::IsTweening(const Object& target) {
    TweenManager* m = ExistingManagerFor(&target);
    return m && m->IsTweening(target);
}

int Tweens::KillAll(bool complete) {
    // The null target limits this to the current world; tweens in other worlds keep running.
    TweenManager* m = ExistingManagerFor(nullptr);
    return m ? m->KillAll(complete) : 0;
}

}  // namespace Engine
