#pragma once
// Keeps a UI element over a point of the 3D world (a progress ring above a station, a marker over
// a pickup): each late frame it moves its object to the screen point of Target's position plus
// Offset, seen by the main camera. While the point is behind the camera (or there is no target or
// camera) the element's children are hidden. For screen-overlay canvases, whose world units are
// screen pixels.
#include "platform/core/Component.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace Brindle::Scripts::UI {

class WorldPointFollower : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> Target;
    Engine::Vector3 Offset{0, 2, 0};  // world units from the target's position

    void LateUpdate() override;
    void RemapReferences(const Engine::ReferenceMap& map) override { map.RemapInPlace(Target); }
    bool IsShown() const { return _shown; }

private:
    void Show(bool shown);
    bool _shown = true;
};

}  // namespace Brindle::Scripts::UI
