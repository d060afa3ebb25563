#pragma once
// Health of a harvestable (a tree and the like): hits take health, the killing hit gives
// resourceAmount units of its kind to the player's carried stack and hides the mesh; Respawn
// brings it back.
//
// One reward per death: a dead harvestable takes no more damage. The units go one by one through
// the carried stack, so the count and the pile agree; units the player refuses (at the carrying
// limit) stay with the harvestable, and the killing hit does not kill: it keeps the health it had
// and the units still owed, and can be felled once the player has room.
#include "gameplay/resources/ResourceType.h"
#include "gameplay/resources/Variables.h"
#include "platform/core/Component.h"
#include "platform/core/ResponseList.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

class TreeHealth : public Engine::Component {
public:
    ResourceType collectableType = ResourceType::Type0;
    // Full health (1 when unset).
    Engine::Ref<FloatVariable> maxHealth;
    float currentHealth = 0.0f;
    // Units a death gives (1 when unset; 0 or less gives none).
    Engine::Ref<IntVariable> resourceAmount;
    Engine::ResponseList OnDamage;
    Engine::ResponseList OnDeath;
    // Not raised by the component; scenes may raise it from what they bind to Respawn.
    Engine::ResponseList OnRespawn;
    // Seconds of game time before RegenerateSuccessful (0 when unset).
    Engine::Ref<FloatVariable> regenerateTime;
    Engine::ResponseList RegenerateSuccessful;
    // A harvestable does not grow back into the player: while the player stands closer than this
    // (metres, on the ground plane) the regrowth waits, checking again every half second.
    float KeepClearRadius = 1.3f;

    void Start() override;

    void Init();
    void RegenerateStart();
    void GetDamage(float damage);
    void Dead();
    // Gives up to `count` units to the player's carried stack, one at a time, stopping at the
    // first refusal; returns how many were taken (0 without a player).
    int GatherResource(int count);
    void Respawn();
    // Raises RegenerateSuccessful after regenerateTime seconds of game time (later while the
    // player stands in the way); a second call while one is pending restarts the wait (one
    // signal, not two).
    void StartRegeneration();
    void WaitInvoke();

    bool IsDead() const { return _isDead; }
    Engine::SceneObject* Mesh() const { return _mesh.Get(); }
    void SetMesh(Engine::SceneObject* mesh) { _mesh = mesh; }
    const Engine::Ref<Engine::SceneObject>& MeshRef() const { return _mesh; }

    // True while the player stands within KeepClearRadius.
    bool PlayerInTheWay() const;

private:
    float MaxHealthValue() const;

    Engine::Ref<Engine::SceneObject> _mesh;
    float _regenerateWait = 0.0f;  // cached at start from regenerateTime
    bool _isDead = false;
    int _rewardLeft = -1;  // units still owed by this death; -1 before the killing hit
    Engine::Tween _pendingRegeneration;
};
