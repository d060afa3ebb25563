/*
 * Turns the first touch into an effect, HitEvent and the AfterHitting hook, in that order;
 * _isHarmless is set before the event, so nested touches do nothing.
 */
#include "framework/runner/ObstacleCore.h"

#include "framework/binding/GameEvent.h"
#include "framework/runner/CollectibleCore.h"
#include "platform/core/World.h"

namespace Brindle::Scripts::Obstacles::Core {

void ObstacleCore::OnCollide() {
    if (_isHarmless) return;
    Collectibles::Core::SpawnEffect(GetWorld(), HitFx.Get(), GetTransform().Position());
    _isHarmless = true;
    if (ScriptableEvent::GameEvent* e = HitEvent.Get()) e->Raise();
    AfterHitting();
}

}  // namespace Brindle::Scripts::Obstacles::Core
