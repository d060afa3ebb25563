#pragma once
// A station's pile of unit objects, oldest first; units are added at the end and taken from the
// end. The pile only ever removes or destroys a unit it holds; entries whose object was destroyed
// elsewhere drop out by themselves.
#include <vector>

#include "gameplay/stations/Resource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SmallBlocks.h"

class StackHolder : public Engine::Component {
public:
    // The pile, oldest first. Read it through the operations below (they skip dead entries).
    Engine::PooledVector<Engine::Ref<Resource>> Resources;

    // Number of live units on the pile.
    int ResourceCount() const;

    // Appends `resource` (ignored when null or already on the pile).
    void AddResourceToHolder(Resource* resource);
    // Removes `resource` and destroys its object; nothing at all (false) when the pile does not
    // hold it.
    bool RemoveResourceFromHolder(Resource* resource);
    // Removes `resource` without destroying it (a unit that leaves on a flight); false when the
    // pile does not hold it.
    bool DetachResource(Resource* resource);
    // The most recently added live unit; null for an empty pile.
    Resource* ReturnLastResource();
    bool Contains(const Resource* resource) const;

private:
    void Prune();
};
