#pragma once
// The root of a UI: a canvas sizes its RectTransform to the screen, scaled to a reference
// resolution, and places it so its world coordinates are known:
// - ScreenSpaceOverlay (default): world units are screen pixels (origin bottom-left), so a UI
//   element's world position is its screen position.
// - ScreenSpaceCamera: the canvas faces WorldCamera at PlaneDistance and fills its view, so the
//   camera's WorldToScreenPoint of a UI element's world position gives its pixel.
// Nested canvases only add a sort order for their subtree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Camera;
class Graphic;
class RectTransform;
class Transform;
class World;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class Canvas final : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> WorldCamera;
    float PlaneDistance = 100.0f;  // world units in front of WorldCamera
    int SortOrder = 0;             // higher draws on top and is hit first

    // Canvas scaler: with ScaleWithScreenSize the scale factor is
    // 2^lerp(log2(screenW / refW), log2(screenH / refH), MatchWidthOrHeight).
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0.5f;   // 0 = match width, 1 = match height
    float ConstantScaleFactor = 1.0f;  // for ConstantPixelSize

    float ScaleFactor() const { return _scaleFactor; }
    bool IsRootCanvas() const;
    Canvas* RootCanvas();

    // Sizes and places the root rectangle for the current screen (re-laying out the elements when
    // the size changed). Called by the event router and the front end before they use the UI;
    // in a late frame after the hierarchy changed (objects or components added, removed or moved)
    // the canvas also settles all its elements, so new ones take their anchored place.
    void Refresh();
    // Pixel position of a world point on this canvas (see the render modes above).
    Vector2 WorldToScreen(Vector3 world) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const ReferenceMap& map) override;
    ~Canvas() override;

    // Every enabled root canvas on an active object, lowest sort order first (ties: hierarchy order).
    static std::vector<Canvas*> RootCanvases(const World& world);
    // The same into `out` (cleared first), without allocating once `out` has grown.
    static void RootCanvases(const World& world, std::vector<Canvas*>& out);

private:
    friend class EventSystem;

    // What the pointer may hit on this canvas: every graphic below it in draw order, with its
    // screen quad as last computed (kept while neither the hierarchy, the layout nor the
    // element's placement changed). Rebuilt in place, so hit testing allocates nothing.
    struct HitCandidate {
        Graphic* Element = nullptr;
        const Transform* Placement = nullptr;
        uint32_t PlacementVersion = 0;
        bool QuadValid = false;
        Vector2 Quad[4];
    };
    void RefreshHitCandidates();
    void Place(Vector2 screen);

    std::vector<HitCandidate> _hitCandidates;
    uint64_t _hitStructure = 0;
    uint64_t _hitLayout = 0;

    // What the scale factor was computed from (recomputed only when one of them changes).
    struct ScaleInputs {
        Vector2 Screen{-1, -1};
        Vector2 Reference;
        float Match = 0;
        float Constant = 0;
        CanvasScaleMode Mode = CanvasScaleMode::ConstantPixelSize;
        bool operator==(const ScaleInputs&) const = default;
    };
    ScaleInputs _scaleInputs;
    float _scaleFactor = 1.0f;
    bool _registered = false;
    uint64_t _settledStructure = 0;  // hierarchy version of the last full settle
};

}  // namespace Engine
