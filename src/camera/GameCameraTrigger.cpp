#include "camera/GameCameraTrigger.h"

#include "gameplay/resources/ArcadeManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

// The player is recognised by its carried-stack component. Until the gameplay library provides it,
// the zone cannot tell the player and says so once.
#if __has_include("gameplay/player/PlayerCollectable.h")
#include "gameplay/player/PlayerCollectable.h"
#define ARCADE_CAMERA_TRIGGER_KNOWS_PLAYER 1
#else
#define ARCADE_CAMERA_TRIGGER_KNOWS_PLAYER 0
#endif

namespace {

bool IsPlayer(const Engine::SceneObject& object) {
#if ARCADE_CAMERA_TRIGGER_KNOWS_PLAYER
    return object.GetComponent<PlayerCollectable>() != nullptr;
#else
    static bool reported = false;
    if (!reported) {
        Engine::Log::Error("GameCameraTrigger was built without PlayerCollectable and cannot recognise the player",
                           &object);
        reported = true;
    }
    return false;
#endif
}

}  // namespace

void GameCameraTrigger::Start() { _arcadeManager = GetWorld().FindObjectOfType<ArcadeManager>(); }

void GameCameraTrigger::OnTriggerEnter(Engine::Collider& other) {
    // Only the player (the carrier of the back pile) switches the view.
    if (!IsPlayer(other.Owner())) return;
    // Contacts of the first physics steps can arrive before Start: look the manager up then.
    if (!_arcadeManager && !IsStarted()) _arcadeManager = GetWorld().FindObjectOfType<ArcadeManager>();
    if (ArcadeManager* manager = _arcadeManager.Get()) manager->GameplayCamera();
}
