/*
 * Turns the player's contacts with the zone into view toggles on the scene's manager. The manager
 * is stored as a component reference and cast back to its interface at each contact.
 */
#include "camera/GameCameraTrigger.h"

#include "camera/CameraViewSwitch.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace {

Engine::Component* FindManager(Engine::World& world) {
    // A cross-cast: the result is null if the implementer is not also a component.
    return dynamic_cast<Engine::Component*>(world.FindFirst<ICameraViewSwitch>());
}

}  // namespace

void GameCameraTrigger::Start() { _arcadeManager = FindManager(GetWorld()); }

ICameraViewSwitch* GameCameraTrigger::Manager() const { return dynamic_cast<ICameraViewSwitch*>(_arcadeManager.Get()); }

void GameCameraTrigger::OnOverlapBegin(Engine::Collider& other) {
    // Contacts of the first physics steps can arrive before Start: look the manager up then.
    if (!_arcadeManager && !IsStarted()) _arcadeManager = FindManager(GetWorld());
    ICameraViewSwitch* manager = Manager();
    if (manager && manager->IsPlayer(other.Owner())) manager->GameplayCamera();
}

void GameCameraTrigger::OnOverlapEnd(Engine::Collider& other) {
    if (!BackOnExit) return;
    ICameraViewSwitch* manager = Manager();
    // GameplayCamera toggles, so calling it outside the area view would switch into that view
    // instead of back.
    if (manager && manager->IsPlayer(other.Owner()) && manager->InAreaView()) manager->GameplayCamera();
}
