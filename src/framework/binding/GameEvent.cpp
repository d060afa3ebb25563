/*
 * Carries a raise from an event to the responses of its listeners. Raise walks the registered list
 * inside the nesting guard, and each listener then decides in GiveResponse whether to answer, and
 * whether at once or through a delayed tween. Listeners join the list in OnEnable and leave it in
 * OnDisable.
 */
#include "framework/binding/GameEvent.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::ScriptableEvent {

void GameEvent::Raise() {
    _nesting.Run([this] { _listeners.ForEachNewestFirst([](GameEventListener& l) { l.GiveResponse(); }); }, *this,
                 "raised by one of its own responses; the nested raise is dropped");
}

void GameEvent::RegisterListener(GameEventListener& listener) { _listeners.Register(listener); }

void GameEvent::UnregisterListener(const GameEventListener& listener) { _listeners.Unregister(listener); }

void GameEvent::Initialize() {
    if (_isInitialized) return;
    // Registrations made before this first call are dropped too; those listeners stay out until
    // they register again.
    _listeners.Clear();
    _isInitialized = true;
}

void GameEventListener::GiveResponse() {
    // The condition holds at raise time only; a delayed response is not tested again.
    if (!ConditionPasses()) return;
    if (!UseDelay) {
        Respond();
        return;
    }
    float delay = FloatDelay;
    if (DelayType == FloatOrFloatRef::RefValue) {
        const ReferenceValue::FloatRef* ref = RefDelay.Get();
        if (!ref) {
            if (!_warnedNoDelay) {
                _warnedNoDelay = true;
                Engine::Log::Warning(
                    "GameEventListener on " + Owner().Name + " reads its delay from an empty RefDelay; no response",
                    &Owner());
            }
            return;
        }
        // Read when the event is raised, so a later write to the reference does not move a
        // response already waiting.
        delay = ref->Value();
    }
    // Applies to both delay sources: NaN, infinity and -2 all become 0, which still goes through
    // the tween below.
    if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
    // Real time, so slow motion does not stretch it; owned by this listener, so it dies with it.
    Engine::Tweens::DelayedCall(
        delay, [this] { Respond(); }, /*realTime=*/true)
        .SetOwner(*this);
}

void GameEventListener::Respond() {
    if (Response.Count() > 0) Response.Invoke();
}

void GameEventListener::OnEnable() {
    if (GameEvent* e = Event.Get()) {
        e->RegisterListener(*this);
        // Remembered so that OnDisable leaves the event actually joined, even if Event was
        // reassigned meanwhile.
        _registeredWith = e;
    } else if (!_warnedNoEvent) {
        _warnedNoEvent = true;
        Engine::Log::Warning("GameEventListener on " + Owner().Name + " has no Event and will not answer", &Owner());
    }
}

void GameEventListener::OnDisable() {
    if (GameEvent* e = _registeredWith.Get()) e->UnregisterListener(*this);
    _registeredWith.Reset();
}

}  // namespace Brindle::Scripts::ScriptableEvent
