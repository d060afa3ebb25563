#pragma once
// Keeps a UI element over a point of the 3D world (a progress ring above a station, a marker over
// a pickup): each late frame it moves its object to the screen point of Target's position plus
// Offset, seen by the main camera. While the point is behind the camera (or there is no target or
// camera) the element's children are hidden. For screen-overlay canvases, whose world units are
// screen pixels.
//
// Followers with KeepApart (price tags) are laid out together, once per frame, so they stay
// readable: each whose point is on the screen is kept inside its sides, the one lowest on the screen (nearest the
// camera) keeps its place and the others move up until no two overlap; a follower that still covers the object tagged AvoidTag (the player)
// fades to CoveringAlpha, and one that reaches into the bottom BottomMargin of the screen (the
// upgrade cards) fades out there. Fading needs a CanvasGroup on the follower's object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Brindle::Scripts::UI {

class WorldPointFollower : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> Target;
    Engine::Vector3 Offset{0, 2, 0};  // world units from the target's position
    bool KeepApart = false;
    std::string AvoidTag;
    float AvoidHeight = 2.6f;           // world units above the avoided object's position it covers
    float AvoidDepth = 1.0f;            // and below it (a character's position is its middle)
    float BottomMargin = 0.0f;          // canvas units from the bottom of the screen
    float CoveringAlpha = 0.25f;        // alpha of a follower over the avoided object
    static constexpr float Gap = 6.0f;  // canvas units between followers moved apart

    void LateUpdate() override;
    void RemapReferences(const Engine::ReferenceMap& map) override { map.RemapInPlace(Target); }
    bool IsShown() const { return _shown; }

private:
    // Where the point is on the screen; false when it cannot be shown.
    bool DesiredPoint(Engine::Vector2& out) const;
    // Lays out every KeepApart follower of the world for this frame.
    void LayOutTogether();
    void Place(Engine::Vector2 screen);
    void Show(bool shown);
    void SetAlpha(float alpha);
    bool _shown = true;
    int64_t _laidOut = -1;  // frame this follower was last placed by a shared layout
};

}  // namespace Brindle::Scripts::UI
