/*
 * Takes health away hit by hit and turns the killing hit into a payout that must finish before the
 * tree can die. GetDamage leads through GatherResource to Dead, with the units still owed kept in
 * _rewardLeft between hits. Growing back is a separate path: StartRegeneration delays WaitInvoke,
 * which raises a signal once the player is clear. Health and mesh come back in Respawn, not in
 * that signal.
 */
#include "gameplay/stations/TreeHealth.h"

#include <algorithm>

#include "gameplay/player/PlayerCollectable.h"
#include "gameplay/records/PlayEvents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

void TreeHealth::Start() {
    Init();
    RegenerateStart();
}

float TreeHealth::MaxHealthValue() const {
    const FloatVariable* v = maxHealth.Get();
    return v ? v->Value() : 1.0f;
}

void TreeHealth::Init() {
    currentHealth = MaxHealthValue();
    // A full health of zero or less starts the tree dead, so GetDamage ignores its hits.
    _isDead = currentHealth <= 0.0f;
}

void TreeHealth::RegenerateStart() {
    const FloatVariable* v = regenerateTime.Get();
    _regenerateWait = v ? v->Value() : 0.0f;
}

void TreeHealth::GetDamage(float damage) {
    if (_isDead) return;
    PlayEvents::HarvestHit().Invoke(*this);
    OnDamage.Invoke();
    const float before = currentHealth;
    currentHealth -= damage;
    if (currentHealth > 0.0f) return;
    // The amount is fixed at the first killing hit. With 5 owed and 3 taken, 2 remain, and the
    // next killing hit offers just those 2.
    if (_rewardLeft < 0) {
        const IntVariable* amount = resourceAmount.Get();
        _rewardLeft = std::max(amount ? amount->Value() : 1, 0);
    }
    _rewardLeft -= GatherResource(_rewardLeft);
    if (_rewardLeft > 0) {
        // Some units refused: they stay with the tree, which lives on until they are taken.
        currentHealth = before;
        return;
    }
    _rewardLeft = -1;
    Dead();
}

void TreeHealth::Dead() {
    _isDead = true;
    OnDeath.Invoke();
    if (Engine::SceneObject* mesh = _mesh.Get()) mesh->SetActive(false);
}

int TreeHealth::GatherResource(int count) {
    PlayerCollectable* player = PlayerCollectable::FindPlayer(GetWorld());
    if (!player) return 0;
    const Engine::Vector3 from = _mesh ? _mesh->GetTransform().Position() : GetTransform().Position();
    // Unit by unit through the carried stack (an icon flies with each), up to the first refusal.
    int taken = 0;
    while (taken < count && player->Collect(collectableType, from, 1)) {
        ++taken;
        PlayEvents::UnitMade().Invoke(*this, collectableType);
        PlayEvents::UnitHandedOut().Invoke(*this, *player, collectableType);
    }
    return taken;
}

void TreeHealth::Respawn() {
    _rewardLeft = -1;
    currentHealth = MaxHealthValue();
    _isDead = currentHealth <= 0.0f;
    if (Engine::SceneObject* mesh = _mesh.Get()) mesh->SetActive(true);
}

void TreeHealth::StartRegeneration() {
    // Without this the earlier delayed call would still fire beside the new one.
    _pendingRegeneration.Kill();
    _pendingRegeneration = Engine::Tweens::DelayedCall(_regenerateWait, [this] { WaitInvoke(); });
    _pendingRegeneration.SetOwner(*this);
}

bool TreeHealth::PlayerInTheWay() const {
    const PlayerCollectable* player = PlayerCollectable::FindPlayer(GetWorld());
    if (!player) return false;
    const Engine::Vector3 d = player->GetTransform().Position() - GetTransform().Position();
    // Compares squares, so no root is needed: 1.3 gives 1.69. Exactly on the radius counts as
    // clear.
    return d.x * d.x + d.z * d.z < KeepClearRadius * KeepClearRadius;
}

void TreeHealth::WaitInvoke() {
    if (PlayerInTheWay()) {
        // The retry goes into the same handle, so StartRegeneration can still cancel it.
        _pendingRegeneration = Engine::Tweens::DelayedCall(0.5f, [this] { WaitInvoke(); });
        _pendingRegeneration.SetOwner(*this);
        return;
    }
    RegenerateSuccessful.Invoke();
}
