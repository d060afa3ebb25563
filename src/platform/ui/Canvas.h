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
class RectTransform;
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
    float MatchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    float ConstantScaleFactor = 1.0f;  // for ConstantPixelSize

    float ScaleFactor() const { return _scaleFactor; }
    bool IsRootCanvas() const;
    Canvas* RootCanvas();

    // Sizes and places the root rectangle for the current screen (re-laying out the elements when
    // the size changed). Called by the event router and the front end before they use the UI;
    // every late frame the canvas also settles all its elements.
    void Refresh();
    // Pixel position of a world point on this canvas (see the render modes above).
    Vector2 WorldToScreen(Vector3 world) const;

    void Awake() override;
    void LateUpdate() override;
    void RemapReferences(const ReferenceMap& map) override;

    // Every enabled root canvas on an active object, lowest sort order first (ties: hierarchy order).
    static std::vector<Canvas*> RootCanvases(const World& world);

private:
    float _scaleFactor = 1.0f;
};

}  // namespace Engine
