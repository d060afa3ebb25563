#pragma once
// Routes the primary pointer to the UI: each frame (in its Update) it finds the topmost
// touch-blocking element under the pointer — a Graphic with RaycastTarget on an active object,
// not under a canvas group that stops raycasts; canvases by sort order, later siblings on top —
// and sends press, release, click and drag notifications to the first object from that element
// up through its ancestors that handles them. A release goes to the object that took the press;
// a click follows when the release lands on that same object.
// Put one in a scene (the front end keeps one alive across scene loads); when several are enabled
// only the most recently enabled one routes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {

class Graphic;
class World;

class EventSystem final : public Component {
public:
    // The most recently enabled router, or null.
    static EventSystem* Current();

    // Topmost blocking graphic under a screen point, or null.
    static Graphic* RaycastTopmost(const World& world, Vector2 screen);
    // Every blocking graphic under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(const World& world, Vector2 screen);

    // The press of this frame (or the one held now) began on a blocking element.
    bool PressStartedOnUi() const { return _pressOnUi; }
    SceneObject* PressedObject() const { return _data.PointerPress.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Processes the current frame's pointer once (Update calls it; others may call it earlier).
    void Process();

private:
    // Visits blocking graphics under the point, topmost first, until `visit` returns false.
    template <class F>
    static void VisitHits(const World& world, Vector2 screen, F&& visit);

    PointerEventData _data;
    Ref<SceneObject> _clickTarget;
    int64_t _processedFrame = -1;
    bool _pressOnUi = false;
};

}  // namespace Engine
