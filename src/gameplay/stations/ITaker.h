#pragma once
// The hand-over contract of every station that accepts units from the player's carried stack
// (converters, purchase spots, tiles). The carried stack asks in this order: whether there is
// room, which kind, how many, where units fly; then tells the station once per unit that arrived.
#include "gameplay/resources/ResourceType.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

class ITaker {
public:
    virtual ~ITaker() = default;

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
