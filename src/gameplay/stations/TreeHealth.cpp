#include "gameplay/stations/TreeHealth.h"

#include "gameplay/player/PlayerCollectable.h"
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
    _isDead = currentHealth <= 0.0f;
}

void TreeHealth::RegenerateStart() {
    const FloatVariable* v = regenerateTime.Get();
    _regenerateWait = v ? v->Value() : 0.0f;
}

void TreeHealth::GetDamage(float damage) {
    if (_isDead) return;
    OnDamage.Invoke();
    const float before = currentHealth;
    currentHealth -= damage;
    if (currentHealth > 0.0f) return;
    const IntVariable* amount = resourceAmount.Get();
    if (!GatherResource(amount ? amount->Value() : 1)) {
        // Refused: the hit does not kill, so no reward is lost.
        currentHealth = before;
        return;
    }
    Dead();
}

void TreeHealth::Dead() {
    _isDead = true;
    OnDeath.Invoke();
    if (Engine::SceneObject* mesh = _mesh.Get()) mesh->SetActive(false);
}

bool TreeHealth::GatherResource(int /*iconCount*/) {
    PlayerCollectable* player = GetWorld().FindFirst<PlayerCollectable>();
    if (!player) return false;
    const Engine::Vector3 from = _mesh ? _mesh->GetTransform().Position() : GetTransform().Position();
    // One unit per death, through the carried stack (one icon flies with it).
    return player->Collect(collectableType, from, 1);
}

void TreeHealth::Respawn() {
    currentHealth = MaxHealthValue();
    _isDead = currentHealth <= 0.0f;
    if (Engine::SceneObject* mesh = _mesh.Get()) mesh->SetActive(true);
}

void TreeHealth::StartRegeneration() {
    _pendingRegeneration.Kill();
    _pendingRegeneration = Engine::Tweens::DelayedCall(_regenerateWait, [this] { WaitInvoke(); });
    _pendingRegeneration.SetOwner(*this);
}

bool TreeHealth::PlayerInTheWay() const {
    const PlayerCollectable* player = GetWorld().FindFirst<PlayerCollectable>();
    if (!player) return false;
    const Engine::Vector3 d = player->GetTransform().Position() - GetTransform().Position();
    return d.x * d.x + d.z * d.z < KeepClearRadius * KeepClearRadius;
}

void TreeHealth::WaitInvoke() {
    if (PlayerInTheWay()) {
        _pendingRegeneration = Engine::Tweens::DelayedCall(0.5f, [this] { WaitInvoke(); });
        _pendingRegeneration.SetOwner(*this);
        return;
    }
    RegenerateSuccessful.Invoke();
}
