/*
 * Turns a first or continued overlap into one pickup: the player's stack must accept the unit
 * before the item marks itself collected, hides its mesh and schedules its own removal.
 */
#include "gameplay/stations/CollectableItem.h"

#include "gameplay/player/PlayerCollectable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

void CollectableItem::OnOverlapBegin(Engine::Collider& other) { TryCollect(other); }

void CollectableItem::TryCollect(Engine::Collider& other) {
    if (isCollected) return;
    PlayerCollectable* player = other.Owner().GetComponent<PlayerCollectable>();
    if (!player || !player->IsPlayer()) return;                                   // pickups are the player's
    if (!player->Collect(collectableType, GetTransform().Position(), 1)) return;  // refused: stays
    // Set before the delayed removal, because overlaps can still arrive during that wait and would
    // hand over a second unit.
    isCollected = true;
    if (Engine::SceneObject* mesh = Mesh.Get()) mesh->SetActive(false);
    Engine::Tweens::DelayedCall(RemoveDelay, [this] { GetWorld().Destroy(Owner()); }).SetOwner(*this);
}
