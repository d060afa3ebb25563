#pragma once
// The character's periodic area attack: every AttackDelay seconds of game time it looks for
// colliders on AttackMask within AttackRange, plays the attack animation and damages the
// harvestable each one belongs to.
//
// Target test: the horizontal direction from the character to the collider, normalised, must
// have a dot product above 0.5 with the character's horizontal forward (within about 60 degrees
// of straight ahead); a collider at the character's own position counts as in front. Each
// harvestable is hit at most once per search, however many of its colliders are in reach, and a
// dead one is skipped. At most 10 colliders are looked at per search.
#include <array>

#include "gameplay/player/UpgradeValue.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

class AnimationMotor;

class PlayerAttack : public Engine::Component {
public:
    static constexpr int MaxTargets = 10;
    static constexpr float FacingThreshold = 0.5f;

    Engine::LayerMask AttackMask;
    float AttackRange = 1.5f;  // metres
    float AttackDelay = 0.5f;  // seconds; 0 or less searches once a frame
    float Damage = 1.0f;
    // Its current value divides AttackDelay (a faster harvest); read before every wait.
    Engine::Ref<Gameplay::Upgrade> HarvestUpgrade;

    // AttackDelay over the harvest upgrade's current value.
    float EffectiveDelay() const;
    void Awake() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // One search: returns the number of harvestables damaged.
    int FindTargets();
    Engine::Routine CheckTarget();

    // The facing test alone (world positions).
    static bool IsInFront(Engine::Vector3 position, Engine::Vector3 forward, Engine::Vector3 target);

private:
    void StartLoop();

    Engine::Ref<AnimationMotor> _animation;
    Engine::RoutineHandle _loop;
};
