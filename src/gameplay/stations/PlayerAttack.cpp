/*
 * Runs a repeating search that turns nearby colliders into damage on harvestables. Start and
 * OnEnable both go through StartLoop, which stops the earlier routine first, so two loops never
 * overlap, and OnDisable ends the current one. Each pass searches first and waits afterwards.
 */
#include "gameplay/stations/PlayerAttack.h"

#include <algorithm>
#include <span>

#include "gameplay/player/AnimationMotor.h"
#include "gameplay/stations/TreeHealth.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

void PlayerAttack::Start() {
    _animation = Owner().GetComponent<AnimationMotor>();
    StartLoop();
}

// An enable that comes before Start begins nothing; Start does so itself, after looking up
// _animation.
void PlayerAttack::OnEnable() {
    // Routines outlive a disabled component; the loop is stopped on disable and restarted here.
    if (IsStarted()) StartLoop();
}

void PlayerAttack::OnDisable() {
    StopRoutine(_loop);
    _loop = {};
}

void PlayerAttack::Awake() { Gameplay::LoadUpgrade(HarvestUpgrade); }

// With AttackDelay 0.5 and an upgrade value of 2, the wait is 0.25 s.
float PlayerAttack::EffectiveDelay() const {
    return AttackDelay / static_cast<float>(Gameplay::UpgradeValueOr(HarvestUpgrade, 1.0));
}

void PlayerAttack::StartLoop() {
    StopRoutine(_loop);
    _loop = StartRoutine(CheckTarget());
}

Engine::Routine PlayerAttack::CheckTarget() {
    for (;;) {
        FindTargets();
        const float delay = EffectiveDelay();
        if (delay > 0.0f) {
            co_await Engine::WaitGameSeconds{delay};
        } else {
            // Without this wait the endless loop would never give control back.
            co_await Engine::NextFrame{};
        }
    }
}

bool PlayerAttack::IsInFront(Engine::Vector3 position, Engine::Vector3 forward, Engine::Vector3 target) {
    Engine::Vector3 to = target - position;
    to.y = 0.0f;
    if (to.SqrMagnitude() < 1e-8f) return true;
    forward.y = 0.0f;
    if (forward.SqrMagnitude() < 1e-8f) return true;  // looking straight up or down: no facing
    // The comparison is strict: 45 degrees off gives about 0.71 and passes, 90 degrees gives 0 and
    // fails.
    return Engine::Vector3::Dot(to.Normalized(), forward.Normalized()) > FacingThreshold;
}

int PlayerAttack::FindTargets() {
    std::array<Engine::Collider*, MaxTargets> found{};
    const Engine::Transform& self = GetTransform();
    const Engine::Vector3 position = self.Position();
    const Engine::Vector3 forward = self.Forward();
    const int count =
        Engine::Physics::Of(GetWorld()).OverlapSphere(position, AttackRange, std::span(found), AttackMask);

    std::array<TreeHealth*, MaxTargets> hit{};
    int hitCount = 0;
    for (int i = 0; i < count; ++i) {
        Engine::Collider* collider = found[static_cast<size_t>(i)];
        if (!collider || !collider->HasOwner()) continue;
        Engine::SceneObject& object = collider->Owner();
        if (&object == &Owner()) continue;  // the character's own colliders
        if (!IsInFront(position, forward, object.GetTransform().Position())) continue;
        TreeHealth* tree = object.GetComponentInParent<TreeHealth>(true);
        if (tree) {
            const auto end = hit.begin() + hitCount;
            // Skipped ahead of the animation, so a dead harvestable or a second collider of one
            // already hit triggers no swing.
            if (tree->IsDead() || std::find(hit.begin(), end, tree) != end) continue;
        }
        // Also plays for a collider without a TreeHealth, which takes no damage and is not counted
        // in the result.
        if (AnimationMotor* animation = _animation.Get()) animation->Attack();
        if (tree) {
            hit[static_cast<size_t>(hitCount++)] = tree;
            tree->GetDamage(Damage);
        }
    }
    return hitCount;
}
