#pragma once
// The hand-over contract of every station that accepts units from the player's carried stack
// (converters, purchase spots, tiles). The carried stack asks in this order: whether there is
// room, which kind, how many, where units fly; then, once per unit, tells the station that the
// unit has left for it (OnUnitIncoming) and, when it arrives, that it arrived (OnTakedResource).
//
// A unit on its way is the station's from the moment it leaves: the station counts it as room
// taken (so a second hand-over never sends more than it takes) and saves it as arrived, so a quit
// or a kill during the flight finds it at the station. Any carrier announces its units the same
// way; the station keeps no record of who sent them.
#include "gameplay/resources/ResourceType.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

class ITaker {
public:
    virtual ~ITaker() = default;

    // One unit has left a carrier for this station; OnTakedResource follows when it arrives (at
    // once for a unit without a flight). Stations that save what they hold count it from here.
    virtual void OnUnitIncoming() {}
    // One unit has reached this station (its object left the player, or its flight ended).
    virtual void OnTakedResource() = 0;
    // Whether the station accepts units now.
    virtual bool IsThereFreeSpace() = 0;
    // The kind it accepts.
    virtual ResourceType GetResourceType() = 0;
    // How many units it accepts now.
    virtual int GetFreeResourceAmount() = 0;
    // World position handed-over units fly to.
    virtual Engine::Vector3 GetFreePoint() = 0;
};

// The tile's effect contract; nothing calls through it.
class ITile {
public:
    virtual ~ITile() = default;
    virtual void OnEffect() = 0;
};

namespace Stations {

// The first component of `object` that implements ITaker, or null. Stations are components, so
// callers hold them as weak component handles and cast back with AsTaker.
Engine::Component* FindTaker(const Engine::SceneObject& object);
ITaker* AsTaker(Engine::Component* component);

}  // namespace Stations
