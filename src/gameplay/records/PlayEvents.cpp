/*
 * Holds the play events as function-local statics, one per accessor. An event is built on the
 * first call, so a listener may connect at any point, even during static initialisation. Callers
 * share the same instance by reference, and it belongs to no world or level. Events of the same
 * type stay apart because each function has its own static.
 */
#include "gameplay/records/PlayEvents.h"

namespace PlayEvents {

UnitEvent& UnitMade() {
    static UnitEvent event;
    return event;
}

Engine::Event<const Engine::Component&, const Engine::Component&, ResourceType>& UnitHandedOut() {
    static Engine::Event<const Engine::Component&, const Engine::Component&, ResourceType> event;
    return event;
}

UnitEvent& UnitSent() {
    static UnitEvent event;
    return event;
}

UnitEvent& UnitTaken() {
    static UnitEvent event;
    return event;
}

UnitEvent& UnitUsed() {
    static UnitEvent event;
    return event;
}

Engine::Event<const Engine::Component&>& HarvestHit() {
    static Engine::Event<const Engine::Component&> event;
    return event;
}

Engine::Event<const Engine::Component&, const Engine::Component*, bool>& ZoneVisit() {
    static Engine::Event<const Engine::Component&, const Engine::Component*, bool> event;
    return event;
}

Engine::Event<const LevelManager&>& LevelStarted() {
    static Engine::Event<const LevelManager&> event;
    return event;
}

Engine::Event<const LevelManager&>& LevelCompleted() {
    static Engine::Event<const LevelManager&> event;
    return event;
}

}  // namespace PlayEvents
