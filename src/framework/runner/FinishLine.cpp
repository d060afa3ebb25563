/*
 * Lets only the first touch through: _reached is set before ReachedEvent and OnReached fire, so a
 * nested touch does nothing.
 */
#include "framework/runner/FinishLine.h"

#include "framework/binding/GameEvent.h"

namespace Brindle::Scripts::LevelDesign {

void FinishLine::OnCollide() {
    if (_reached) return;
    _reached = true;
    if (ScriptableEvent::GameEvent* e = ReachedEvent.Get()) e->Raise();
    OnReached.Invoke();
}

}  // namespace Brindle::Scripts::LevelDesign
