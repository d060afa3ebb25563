/*
 * Takes a pickup from idle animation to a single collection. Start sets the model hovering and
 * spinning, and OnCollide plays the effect and reports the pickup. _isCollected blocks repeats
 * until OnSpawn clears it.
 */
#include "framework/runner/CollectibleCore.h"

#include "framework/binding/GameEvent.h"
#include "platform/animation/ContinuousRotation.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Collectibles::Core {

void SpawnEffect(Engine::World& world, const Engine::Template* effect, Engine::Vector3 position) {
    if (!effect) return;
    const Engine::SceneObject& original = effect->Root();
    world.Pool().Spawn(original, position + Engine::Vector3{0.0f, EffectLift, 0.0f},
                       original.GetTransform().Rotation());
}

void CollectibleCore::Start() {
    Engine::Transform* model = Model.Get();
    if (!model) return;
    if (HoverEffect && HoverDuration > 0.0f) {
        // With a distance of 0.5 and a duration of 1, the model moves 0.5 in the first second and
        // comes back in the next.
        _hover = Engine::Tweens::LocalMoveY(*model, HoverDistance, HoverDuration)
                     .SetRelative()
                     .SetEase(Engine::Ease::InOutSine)
                     .SetLoops(-1, Engine::LoopType::Yoyo)
                     .SetOwner(*this);
    }
    if (Rotation) {
        auto* spin = model->Owner().GetComponent<Engine::ContinuousRotation>();
        if (!spin) spin = &model->Owner().AddComponent<Engine::ContinuousRotation>();
        spin->RotationSpace = Engine::Space::World;
        spin->DegreesPerSecond = {0.0f, RotationSpeed, 0.0f};
    }
}

void CollectibleCore::OnDestroy() { _hover.Kill(); }

void CollectibleCore::OnCollide() {
    if (_isCollected) return;
    SpawnEffect(GetWorld(), CollectFx.Get(), GetTransform().Position());
    // Set before the event is raised, so a listener that calls OnCollide again returns at the
    // first check.
    _isCollected = true;
    if (ScriptableEvent::GameEvent* e = CollectedEvent.Get()) e->Raise();
    // Deactivation comes before the hook, so AfterCollected must not rely on an active object.
    if (DisableOnCollect) Owner().SetActive(false);
    AfterCollected();
}

}  // namespace Brindle::Scripts::Collectibles::Core
