/*
 * Passes the filtered enter and exit of a doorway to the first arcade manager found, looked up at
 * each crossing instead of being stored.
 */
#include "gameplay/stations/DoorTrigger.h"

#include "gameplay/resources/ArcadeManager.h"
#include "platform/core/World.h"

void DoorTrigger::TriggerEnter(Engine::SceneObject& /*other*/) {
    if (ArcadeManager* manager = GetWorld().FindFirst<ArcadeManager>()) manager->OpenMarketPanel();
}

void DoorTrigger::TriggerExit(Engine::SceneObject& /*other*/) {
    if (ArcadeManager* manager = GetWorld().FindFirst<ArcadeManager>()) manager->CloseMarketPanel();
}
