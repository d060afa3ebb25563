/*
 * Connects reference values to scene components in both directions. ValueObserver subscribes to a
 * reference while enabled and invokes its responses when a write arrives, it is active and its
 * condition passes. ValueSetter writes its configured value into a reference at the one lifecycle
 * step chosen by SetOn. A setter's write thus reaches observers of the same reference within the
 * SetValue call.
 */
#include "framework/binding/ValueObserver.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::ReferenceValue {

void ValueObserver::ResponseToValueChange() {
    // Writes that arrive before activation are ignored, not kept for later.
    if (!_isActive) return;
    if (!ConditionPasses()) return;
    if (OnReferenceChanged.Count() > 0) OnReferenceChanged.Invoke();
}

void ValueObserver::Awake() {
    if (!WaitUntilStart) _isActive = true;
}

void ValueObserver::OnEnable() {
    if (RefValue* r = Reference.Get()) {
        r->OnValueChanged.Subscribe(this, &ValueObserver::ResponseToValueChange);
        _subscribed = true;
        _subscribedTo = r;
    } else if (!_warnedEmpty) {
        _warnedEmpty = true;
        Engine::Log::Warning("ValueObserver on " + Owner().Name + " has no Reference and will not answer", &Owner());
    }
    // Deactivated during its first frame: the end-of-frame wait died with it, so it activates now
    // (or at the end of this frame when that is still the first one).
    if (WaitUntilStart && !_isActive && IsStarted()) BeginActivation();
}

void ValueObserver::Start() {
    // Lets BeginActivation tell whether a re-enable still falls in the first frame.
    _startFrame = GetWorld().FrameCount();
    if (WaitUntilStart && !_isActive) StartRoutine(ActivateAfterFrame());
}

// If Start ran in frame 10, enabling again in frame 10 waits for the end of that frame, while in
// frame 11 the observer becomes active at once.
void ValueObserver::BeginActivation() {
    if (GetWorld().FrameCount() > _startFrame) {
        _isActive = true;
    } else {
        StartRoutine(ActivateAfterFrame());
    }
}

Engine::Routine ValueObserver::ActivateAfterFrame() {
    co_await Engine::EndOfFrame{};
    // Nothing sets this back to false, so later disable and enable cycles do not wait again.
    _isActive = true;
}

void ValueObserver::OnDisable() {
    // Unsubscribe from the reference it subscribed to, even if the field was changed since.
    if (_subscribed) {
        if (RefValue* r = _subscribedTo.Get())
            r->OnValueChanged.Unsubscribe(this, &ValueObserver::ResponseToValueChange);
        _subscribed = false;
        _subscribedTo.Reset();
    }
}

// Finds the reference's concrete type and writes through its own SetValue, so filtering and
// notification apply as for other writers, and subscribers are told even when the value is
// unchanged. The kinds are separate final classes, so at most one branch can match.
void ValueSetter::SetValue() {
    RefValue* r = Reference.Get();
    if (!r) return;
    if (auto* i = dynamic_cast<IntRef*>(r)) {
        i->SetValue(IntValue);
    } else if (auto* f = dynamic_cast<FloatRef*>(r)) {
        f->SetValue(FloatValue);
    } else if (auto* f01 = dynamic_cast<Float01Ref*>(r)) {
        f01->SetValue(Float01Value);  // the reference clamps to [0, 1]
    } else if (auto* b = dynamic_cast<BoolRef*>(r)) {
        b->SetValue(BoolValue);
    } else if (auto* v2 = dynamic_cast<Vector2Ref*>(r)) {
        v2->SetValue(Vector2Value);
    } else if (auto* v3 = dynamic_cast<Vector3Ref*>(r)) {
        v3->SetValue(Vector3Value);
    } else if (auto* t = dynamic_cast<TransformRef*>(r)) {
        t->SetValue(TransformValue);
    }
}

void ValueSetter::Awake() {
    if (SetOn == SetTime::Awake) SetValue();
}

// With this choice the value is written again at each enable, replacing what others wrote in
// between.
void ValueSetter::OnEnable() {
    if (SetOn == SetTime::OnEnable) SetValue();
}

void ValueSetter::Start() {
    if (SetOn == SetTime::Start) SetValue();
}

}  // namespace Brindle::Scripts::ReferenceValue
