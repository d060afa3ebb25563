#include "gameplay/levels/LevelExit.h"

#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void LevelExit::OnOverlapBegin(Engine::Collider& other) {
    if (!other.Owner().GetComponent<PlayerCollectable>()) return;
    LevelManager* manager = Owner().GetComponentInParent<LevelManager>(true);
    if (!manager) manager = GetWorld().FindFirst<LevelManager>();
    if (manager) manager->CompleteLevel();
}
