#pragma once
// The pop-in / pop-out of a station's counter display (givers and takers): shown by activating it
// and scaling it to 1 over 0.5 s, hidden by scaling it to 0 over 0.5 s and deactivating it at the
// end. Either one first kills a running pop and its completion, so re-entering while the counter
// shrinks cannot hide it afterwards.
namespace Engine {
class SceneObject;
}

namespace Stations {

inline constexpr float CounterPopSeconds = 0.5f;

void ShowCounter(Engine::SceneObject* canvas);
void HideCounter(Engine::SceneObject* canvas);

}  // namespace Stations
