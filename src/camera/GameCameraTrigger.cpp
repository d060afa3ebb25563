#include "camera/GameCameraTrigger.h"

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/ArcadeManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void GameCameraTrigger::Start() { _arcadeManager = GetWorld().FindFirst<ArcadeManager>(); }

void GameCameraTrigger::OnOverlapBegin(Engine::Collider& other) {
    // Only the player (the carrier of the back pile) switches the view.
    if (!other.Owner().GetComponent<PlayerCollectable>()) return;
    // Contacts of the first physics steps can arrive before Start: look the manager up then.
    if (!_arcadeManager && !IsStarted()) _arcadeManager = GetWorld().FindFirst<ArcadeManager>();
    if (ArcadeManager* manager = _arcadeManager.Get()) manager->GameplayCamera();
}
