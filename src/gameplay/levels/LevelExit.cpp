/*
 * An overlapping collider that belongs to the player's carrier completes the level, through the
 * manager above this object or, when there is none, the first one found in the world.
 */
#include "gameplay/levels/LevelExit.h"

#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void LevelExit::OnOverlapBegin(Engine::Collider& other) {
    const auto* carrier = other.Owner().GetComponentInParent<PlayerCollectable>(true);
    if (!carrier || !carrier->IsPlayer()) return;  // helpers do not finish the level
    LevelManager* manager = Owner().GetComponentInParent<LevelManager>(true);
    if (!manager) manager = GetWorld().FindFirst<LevelManager>();
    if (manager) manager->CompleteLevel();
}
