// The gameplay library registers one area at a time; each area declares its function in its own
// folder's <Area>Types.h.
#include "gameplay/GameplayTypes.h"

#include "gameplay/customers/CustomersTypes.h"
#include "gameplay/helpers/HelpersTypes.h"
#include "gameplay/levels/LevelTypes.h"
#include "gameplay/player/PlayerTypes.h"
#include "gameplay/resources/ResourcesTypes.h"
#include "gameplay/stations/StationsTypes.h"

void RegisterGameplayTypes(Engine::TypeRegistry& registry) {
    RegisterResourcesTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterStationsTypes(registry);
    RegisterLevelTypes(registry);
    RegisterHelpersTypes(registry);
    RegisterCustomersTypes(registry);
}
