#pragma once
// What happens to units in play, raised by the stations as it happens, for whoever follows a play
// from outside (the balance simulator's recorder). Each event names the component it happened at;
// one raised with nobody listening costs a look at an empty list. Every carrier raises the same
// events, so a figure kept per station or per carrier covers helpers and customers as well.
#include "gameplay/resources/ResourceType.h"
#include "platform/core/Event.h"

namespace Engine {
class Component;
}
class LevelManager;

namespace PlayEvents {

using UnitEvent = Engine::Event<const Engine::Component&, ResourceType>;

// A station made a unit of a kind: a giver's new unit, one unit of a felled harvestable's reward.
UnitEvent& UnitMade();
// A unit left a station for a carrier (`carrier` is the carrier's PlayerCollectable).
Engine::Event<const Engine::Component&, const Engine::Component&, ResourceType>& UnitHandedOut();
// A carrier started handing a unit to a station that takes units (a taker, a purchase spot, a
// tile); it arrives there after its flight.
UnitEvent& UnitSent();
// A unit arrived at a station that takes units (a taker's pile, a purchase spot, a tile).
UnitEvent& UnitTaken();
// A unit was used up where it arrived: flown into a converter, counted into a purchase price,
// painted into a floor tile.
UnitEvent& UnitUsed();
// A harvestable took a hit (the time between the first hit and the felling is work there).
Engine::Event<const Engine::Component&>& HarvestHit();
// A carrier entered (true) or left (false) a station's zone (`zone` is the ObjectTrigger; the
// carrier is null when it was destroyed inside).
Engine::Event<const Engine::Component&, const Engine::Component*, bool>& ZoneVisit();
// A level was spawned (its progress restored), and a level was completed (the player walked into
// its building).
Engine::Event<const LevelManager&>& LevelStarted();
Engine::Event<const LevelManager&>& LevelCompleted();

}  // namespace PlayEvents
