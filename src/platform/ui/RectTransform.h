#pragma once
// Rectangle layout of a UI element, a component next to the object's Transform.
//
// The rectangle is placed in its parent's rectangle (the RectTransform on the parent object; a
// parent without one counts as a zero-size rectangle at its origin):
//   anchor reference = parent rect min + parent size * (AnchorMin + (AnchorMax - AnchorMin) * Pivot)
//   size             = parent size * (AnchorMax - AnchorMin) + SizeDelta
// and the element's pivot sits at anchor reference + AnchoredPosition.
//
// How it maps to the Transform: the Transform stays the one source of truth for placement. Its
// local x and y are the pivot's position in the parent's local space (so world-space moves, tweens
// and SetParent work on UI elements like on any object); its local z, rotation and scale are left
// alone. AnchoredPosition() reads local xy minus the anchor reference. When the parent's size,
// the anchors or the pivot change, the local position is shifted so the anchored position stays;
// when the object moves to another parent, the world placement is kept and the anchored position
// follows from it. A fresh RectTransform takes the Transform's local x and y as its anchored position.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"

namespace Engine {

// x, y: the bottom-left corner relative to the pivot, in the element's local units.
struct Rect {
    float x = 0, y = 0, Width = 0, Height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + Width, y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {x + Width * 0.5f, y + Height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + Width && p.y <= y + Height; }
};

class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Corners relative to the anchors: OffsetMin = AnchoredPosition - SizeDelta * Pivot,
    // OffsetMax = AnchoredPosition + SizeDelta * (1 - Pivot).
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local units around the pivot.
    Rect GetRect() const;
    float Width() const { return GetRect().Width; }
    float Height() const { return GetRect().Height; }
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;

    RectTransform* ParentRect() const;
    // Re-applies the layout below and including this element (after a parent resize).
    void RefreshLayout();

    // Moves on whenever any element's anchors, pivot or size change (rect caches compare it).
    static uint64_t LayoutVersion() { return s_layoutVersion; }

private:
    Vector2 ComputeAnchorReference() const;
    static void BumpLayout() { ++s_layoutVersion; }
    // Brings the cached anchor reference up to date, shifting the Transform as described above.
    void Sync() const;
    void RefreshChildren();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};

    static inline uint64_t s_layoutVersion = 1;

    // Cached size, valid while neither the layout nor the hierarchy changed since.
    mutable Vector2 _size{};
    mutable uint64_t _sizeLayout = 0;
    mutable uint64_t _sizeStructure = 0;
    // Cached parent rectangle lookup, valid while the hierarchy did not change.
    mutable RectTransform* _parentRect = nullptr;
    mutable uint64_t _parentStructure = 0;

    mutable Vector2 _anchorRef{};
    mutable Ref<Transform> _refParent;
    mutable bool _refValid = false;
    mutable bool _hasPending = false;  // a copy: apply the original's anchored position on first use
    mutable Vector2 _pendingAnchored{};
};

}  // namespace Engine
