/*
 * Takes a floor tile from unpainted to painted, once. A giver calls OnUnitIncoming when a unit
 * leaves, which closes the tile to more units, then OnTakedResource on arrival, which paints
 * through OnEffect or returns a surplus unit. RestorePainted gives the same look to a tile already
 * saved as painted. All these paths test _isEffected, which is true while the tile is unpainted.
 */
#include "gameplay/levels/Tile.h"

#include "gameplay/levels/LevelManager.h"
#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/persist/SaveStore.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* PaintedField = "Painted";
}

void Tile::Awake() {
    // Replaces any y loaded for the point, so OnEffect and RestorePainted lift by the same 0.15.
    Point.y = LiftHeight;
    FindRenderer();
    // A tile without a box collider cannot be stepped on: it goes (the level never counts it).
    if (!Owner().GetComponent<Engine::BoxCollider>()) GetWorld().Destroy(Owner());
}

void Tile::FindRenderer() {
    _meshRenderer = Owner().GetComponentInChildren<Engine::Renderer>(true);  // its own object first
}

Engine::Vector3 Tile::GetFreePoint() { return GetTransform().Position() + Point; }

void Tile::OnUnitIncoming() {
    if (!_isEffected) return;
    _unitIncoming = true;
    PlayEvents::UnitSent().Invoke(*this, ResourceType);
    if (_progress.Bound()) _progress.Store->SaveBool(_progress.Key(PaintedField), true);
}

void Tile::OnTakedResource() {
    if (!_isEffected) {
        GiveUnitBack();
        return;
    }
    OnEffect();
}

void Tile::GiveUnitBack() {
    if (PlayerCollectable* player = PlayerCollectable::FindPlayer(GetWorld())) {
        player->CollectResource(ResourceType, GetFreePoint());
    }
}

void Tile::ShowPainted() {
    if (Engine::Renderer* renderer = _meshRenderer.Get()) {
        if (Engine::Material* m = OnEffectMaterial.Get()) renderer->SetSharedMaterial(m);
    }
}

bool Tile::SavedAsPainted() const {
    return _progress.Bound() && _progress.Store->LoadBool(_progress.Key(PaintedField), false);
}

void Tile::OnEffect() {
    if (!_isEffected) return;
    // Cleared before the events below, so a handler that calls OnEffect again returns at once.
    _isEffected = false;
    _amount = 0;
    _unitIncoming = false;
    // OnEffect can also run with no unit announced, so it saves the state itself.
    if (_progress.Bound()) _progress.Store->SaveBool(_progress.Key(PaintedField), true);
    PlayEvents::UnitTaken().Invoke(*this, ResourceType);
    PlayEvents::UnitUsed().Invoke(*this, ResourceType);
    Engine::Vibration::Vibrate(VibrationMilliseconds);
    ShowPainted();
    Engine::Transform& t = GetTransform();
    Engine::Tweens::Move(t, t.Position() + Engine::Vector3{0, Point.y, 0}, LiftSeconds)
        .SetOwner(*this)
        .OnComplete([this] { GetWorld().Destroy(*this); });
    // Last: the count may finish the level, and the level may be replaced in this call.
    LevelManager* manager = Owner().GetComponentInParent<LevelManager>(true);
    // A tile that is not below a manager falls back to the first one in the world.
    if (!manager) manager = GetWorld().FindFirst<LevelManager>();
    if (manager) manager->RemoveTile(*this);
}

void Tile::RestorePainted() {
    if (!_isEffected) return;
    _isEffected = false;
    _amount = 0;
    // Covers a restore that comes before Awake has found the renderer.
    if (!_meshRenderer) FindRenderer();
    ShowPainted();
    Engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + Engine::Vector3{0, LiftHeight, 0});
    GetWorld().Destroy(*this);
}
