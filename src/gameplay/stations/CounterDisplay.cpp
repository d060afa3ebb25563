/*
 * Animates the counter through scale tweens on the canvas transform, where the newest call
 * replaces the running one.
 */
#include "gameplay/stations/CounterDisplay.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace Stations {

void ShowCounter(Engine::SceneObject* canvas) {
    if (!canvas) return;
    Engine::Tweens::Kill(canvas->GetTransform());
    canvas->SetActive(true);
    Engine::Tweens::Scale(canvas->GetTransform(), Engine::Vector3{1, 1, 1}, CounterPopSeconds);
}

void HideCounter(Engine::SceneObject* canvas) {
    if (!canvas) return;
    Engine::Tweens::Kill(canvas->GetTransform());
    // The completion runs half a second later, so it holds a Ref and looks the canvas up again in
    // case it was destroyed meanwhile.
    Engine::Ref<Engine::SceneObject> target(canvas);
    Engine::Tweens::Scale(canvas->GetTransform(), Engine::Vector3{0, 0, 0}, CounterPopSeconds).OnComplete([target] {
        if (Engine::SceneObject* o = target.Get()) o->SetActive(false);
    });
}

}  // namespace Stations
