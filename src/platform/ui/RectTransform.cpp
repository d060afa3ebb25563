/*
 * Works out the sizes and positions of nested UI rectangles on demand and writes positions into
 * the Transform's local x and y. Sizes are pulled down the parent chain by GetRect and cached
 * against two shared counters, one for layout and one for hierarchy, so a change to one element
 * outdates the cached size of every other. Sync keeps positions right by comparing the anchor
 * reference with the one stored last. Setters that move the reference or an edge read the anchored
 * position first, then change the layout, write the position back and refresh the children.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"

namespace Engine {

// The caches and the anchor reference start empty. The source's anchored position waits as a
// pending value, because this copy has no Transform to write it to yet.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      _anchorMin(other._anchorMin),
      _anchorMax(other._anchorMax),
      _pivot(other._pivot),
      _sizeDelta(other._sizeDelta) {
    if (other.HasOwner()) {
        _hasPending = true;
        _pendingAnchored = other.AnchoredPosition();
    }
}

RectTransform* RectTransform::ParentRect() const {
    if (!HasOwner()) return nullptr;
    const uint64_t structure = SceneObject::StructureVersion();
    if (_parentStructure != structure) {
        SceneObject* parent = Owner().Parent();
        // A null result is cached too, so a root element does not repeat the lookup until the
        // hierarchy changes.
        _parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        _parentStructure = structure;
    }
    return _parentRect;
}

Rect RectTransform::GetRect() const {
    const uint64_t structure = SceneObject::StructureVersion();
    if (_sizeLayout != s_layoutVersion || _sizeStructure != structure || !HasOwner()) {
        Vector2 parentSize{};
        if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().Size();
        // With an 800 x 600 parent, anchors (0, 0) to (1, 0.5) and SizeDelta (-20, 10), the size
        // is 780 x 310. With no parent rectangle it is SizeDelta alone.
        _size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
        _sizeLayout = s_layoutVersion;
        _sizeStructure = structure;
    }
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

Vector2 RectTransform::ComputeAnchorReference() const {
    const RectTransform* p = ParentRect();
    if (!p) return {};
    const Rect pr = p->GetRect();
    const Vector2 a = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return pr.Min() + Vector2::Scale(pr.Size(), a);
}

void RectTransform::Sync() const {
    if (!HasOwner()) return;
    Transform& t = Owner().GetTransform();
    Transform* parent = t.Parent();
    const Vector2 ref = ComputeAnchorReference();
    Vector3 local = t.LocalPosition();
    if (_hasPending) {
        _hasPending = false;
        local.x = ref.x + _pendingAnchored.x;
        local.y = ref.y + _pendingAnchored.y;
        t.SetLocalPosition(local);
    } else if (!_refValid) {
        // First use: the local position as it stands is the anchored position.
        local.x += ref.x;
        local.y += ref.y;
        t.SetLocalPosition(local);
    } else if (_refParent.Get() == parent) {
        // If the reference moves from x = 100 to 150, local x also gains 50, so local minus
        // reference is unchanged.
        if (!(ref == _anchorRef)) {
            local.x += ref.x - _anchorRef.x;
            local.y += ref.y - _anchorRef.y;
            t.SetLocalPosition(local);
        }
    }
    // A new parent: the Transform kept its world placement; only re-base the anchored position.
    _anchorRef = ref;
    _refParent = parent;
    _refValid = true;
}

Vector2 RectTransform::AnchoredPosition() const {
    if (!HasOwner()) return _hasPending ? _pendingAnchored : Vector2{};
    Sync();
    const Vector3 local = Owner().GetTransform().LocalPosition();
    return Vector2{local.x, local.y} - _anchorRef;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    if (!HasOwner()) {
        _hasPending = true;
        _pendingAnchored = p;
        return;
    }
    Sync();
    Transform& t = Owner().GetTransform();
    Vector3 local = t.LocalPosition();
    local.x = _anchorRef.x + p.x;
    local.y = _anchorRef.y + p.y;
    t.SetLocalPosition(local);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    // Must be read before the anchors change, since the read itself syncs against the current
    // ones.
    const Vector2 anchored = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    BumpLayout();
    if (HasOwner()) {
        // Stored first, so that the Sync inside SetAnchoredPosition finds nothing to shift and the
        // position is written once, from the new reference.
        _anchorRef = ComputeAnchorReference();
        SetAnchoredPosition(anchored);
    }
    RefreshChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == _pivot) return;
    const Vector2 anchored = AnchoredPosition();
    _pivot = v;
    BumpLayout();
    if (HasOwner()) {
        _anchorRef = ComputeAnchorReference();
        SetAnchoredPosition(anchored);
    }
    RefreshChildren();
}

// The element's own position needs no correction: its anchor reference depends on the parent's
// rectangle, its anchors and its pivot, not on its own size. Only the children's references can
// move.
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == _sizeDelta) return;
    _sizeDelta = v;
    BumpLayout();
    RefreshChildren();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }
Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    const Vector2 anchored = AnchoredPosition();
    _sizeDelta = _sizeDelta - offset;
    BumpLayout();
    SetAnchoredPosition(anchored + Vector2::Scale(offset, Vector2::One() - _pivot));
    RefreshChildren();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    const Vector2 anchored = AnchoredPosition();
    _sizeDelta = _sizeDelta + offset;
    BumpLayout();
    // The position moves by the pivot's share of the growth, which holds OffsetMin still: at pivot
    // 0 it does not move at all.
    SetAnchoredPosition(anchored + Vector2::Scale(offset, _pivot));
    RefreshChildren();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    const Vector3 local[4] = {
        {r.x, r.y, 0}, {r.x, r.y + r.Height, 0}, {r.x + r.Width, r.y + r.Height, 0}, {r.x + r.Width, r.y, 0}};
    if (!HasOwner()) {
        for (int i = 0; i < 4; ++i) out[i] = local[i];
        return;
    }
    // Applies a pending position or a changed anchor reference before the Transform is used to
    // place the corners.
    Sync();
    const Transform& t = Owner().GetTransform();
    for (int i = 0; i < 4; ++i) out[i] = t.TransformPoint(local[i]);
}

// A child without a RectTransform ends the walk on its branch: rectangles below it find no parent
// rectangle, so their layout does not depend on this one.
void RectTransform::RefreshChildren() {
    if (!HasOwner()) return;
    for (const auto& child : Owner().Children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) rt->RefreshLayout();
    }
}

void RectTransform::RefreshLayout() {
    Sync();
    RefreshChildren();
}

}  // namespace Engine
