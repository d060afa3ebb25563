#pragma once
// Game events: an asset that stands for one happening. Raise() gives every registered listener
// its response, newest registration first, over a snapshot of the list (listeners that leave
// during the raise are skipped; listeners that join wait for the next raise). A raise made by a
// response of the same event does not nest: it is dropped, with one warning per event.
#include <cstdint>

#include "framework/binding/ReferenceCondition.h"
#include "framework/economy/RaisableEvent.h"
#include "platform/assets/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/ResponseList.h"

namespace Brindle::Scripts::ScriptableEvent {

class GameEventListener;

class GameEvent final : public Engine::Asset, public IRaisableEvent {
public:
    static constexpr const char* MenuEntry = "Brindle/Game Event";
    static constexpr const char* DefaultAssetName = "New Game Event";

    void Raise() override;
    // Appends without a duplicate check.
    void RegisterListener(GameEventListener& listener);
    // Removes the first occurrence; nothing when it is not registered.
    void UnregisterListener(const GameEventListener& listener);
    // The first call empties the list; later calls do nothing.
    void Initialize();

    size_t ListenerCount() const { return _listeners.Count(); }

private:
    Engine::ListenerList<GameEventListener> _listeners;
    bool _isInitialized = false;
    ReferenceValue::NestingGuard _nesting;
};

enum class FloatOrFloatRef : int32_t { Float = 0, RefValue = 1 };

// Answers one event with its response list, optionally gated by the reference condition (tested
// at raise time) and optionally after a delay in real seconds. A delayed response still fires when
// the listener was disabled meanwhile, and is cancelled when the listener is destroyed.
class GameEventListener final : public Engine::Component, public ReferenceValue::ReferenceCondition {
public:
    Engine::Ref<GameEvent> Event;
    bool UseDelay = false;
    FloatOrFloatRef DelayType = FloatOrFloatRef::Float;
    float FloatDelay = 0.0f;  // seconds
    Engine::Ref<ReferenceValue::FloatRef> RefDelay;
    Engine::ResponseList Response;

    // The response exactly as a raise gives it (for editor-bound events).
    void OnEventRaised() { GiveResponse(); }
    void GiveResponse();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Respond();

    Engine::Ref<GameEvent> _registeredWith;
    bool _warnedNoEvent = false;
    bool _warnedNoDelay = false;
};

class GameEventsInitializer final : public Engine::Component {};

// A call target for response lists (a purchase, a finished level, a button): raises its event.
class GameEventCaller final : public Engine::Component {
public:
    Engine::Ref<GameEvent> Event;

    void Raise() {
        if (GameEvent* e = Event.Get()) e->Raise();
    }
};

}  // namespace Brindle::Scripts::ScriptableEvent
