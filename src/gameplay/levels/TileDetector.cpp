/*
 * Starts the hand-over of a carried unit when the character's trigger meets a tile with room.
 * OnOverlapBegin checks the tile, the carrier and the carried count in turn, then thumps the
 * stamper and leaves counting and delivery to PlayerCollectable. The stamper runs its own short
 * cycle, guarded by _isTweening, and does not hold up the unit.
 */
#include "gameplay/levels/TileDetector.h"

#include "gameplay/levels/LevelManager.h"
#include "gameplay/levels/Tile.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/resources/PlayerHelper.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace {
// A missing helper or kind counts as 0, which the caller treats as nothing to give.
int CountOf(Engine::World& world, ResourceType type) {
    PlayerHelper* helper = world.FindFirst<PlayerHelper>();
    const Gameplay::Base::ResourceSo* so = helper ? helper->ReturnResourceSo(type) : nullptr;
    return so ? so->Level() : 0;
}
}  // namespace

void TileDetector::Awake() {
    _playerCollectable = Owner().GetComponentInParent<PlayerCollectable>(true);
    _levelManager = GetWorld().FindFirst<LevelManager>(true);
}

void TileDetector::OnOverlapBegin(Engine::Collider& other) {
    Tile* tile = other.Owner().GetComponent<Tile>();
    if (!tile || !tile->IsActiveAndEnabled()) return;
    if (!tile->IsThereFreeSpace() || tile->GetFreeResourceAmount() == 0) return;
    PlayerCollectable* player = _playerCollectable.Get();
    // Looks again when Awake found no carrier above this object.
    if (!player) _playerCollectable = player = Owner().GetComponentInParent<PlayerCollectable>(true);
    if (!player) return;
    const ResourceType kind = tile->GetResourceType();
    if (CountOf(GetWorld(), kind) <= 0) return;  // nothing of the kind to paint with
    StampPart();
    // The unit announces itself to the tile as it leaves: a second contact finds no room.
    player->GiveTo(*tile, kind, tile->GetFreePoint(), tile->GetFreeResourceAmount());
}

void TileDetector::StampPart() {
    if (_isTweening) return;
    Engine::Transform* stamper = StamperPart.Get();
    if (!stamper) return;
    _isTweening = true;
    // Moves to local y 0.3 in 0.1 seconds; the flag is then cleared and the part snaps back to 0
    // in one step.
    Engine::Tweens::LocalMoveY(*stamper, StampHeight, StampSeconds).SetOwner(*this).OnComplete([this] {
        _isTweening = false;
        StampPartDefault();
    });
}

void TileDetector::StampPartDefault() {
    if (Engine::Transform* stamper = StamperPart.Get()) {
        Engine::Vector3 p = stamper->LocalPosition();
        p.y = 0.0f;
        stamper->SetLocalPosition(p);
    }
}
