/*
 * Turns box, sphere, capsule and point-cloud settings into Bullet shapes. The definition
 * constructors go through the same setters as later edits, so both get the same checks. A setter
 * that accepts a change stores it and marks the shape dirty; CreateShape then works from the
 * stored settings and the scale it is given, without changing the collider.
 */
#include "platform/physics/Colliders.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/detail/BulletMath.h"

namespace Engine {
namespace {

// Bullet keeps a collision margin of 0.04 m by default; small shapes get a proportionally
// smaller one so their outline stays exact.
float MarginFor(float smallestHalfExtent) { return std::min(0.04f, smallestHalfExtent * 0.2f); }

float MaxComponent(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }

}  // namespace

// ---- box ----

BoxCollider::BoxCollider(const Def& def) {
    // No physics world is set during construction, so these setters store values and raise the
    // dirty flag without queueing anything.
    SetCenter(def.Center);
    SetSize(def.Size);
    SetIsTrigger(def.IsTrigger);
}

void BoxCollider::SetSize(Vector3 size) {
    Vector3 checked = CheckedSize(size, "size");
    // Testing x alone is enough: a refusal sets all three components to -1, and accepted ones are
    // at least MinSize.
    if (checked.x < 0.0f || checked == _size) return;
    _size = checked;
    MarkShapeDirty();
}

btCollisionShape* BoxCollider::CreateShape(Vector3 scale) const {
    // The floor applies to the full edge before halving, so a scale of 0 gives half extents of
    // 0.0005.
    const Vector3 half = Vector3::Max(Vector3::Scale(_size, scale), Vector3::One() * MinSize) * 0.5f;
    auto* shape = new btBoxShape(detail::ToBt(half));
    // The thinnest side decides: a plate 0.1 m thick has a half extent of 0.05 and gets a margin
    // of 0.01. From a half extent of 0.2 upwards the margin stays at 0.04.
    shape->setMargin(MarginFor(std::min(half.x, std::min(half.y, half.z))));
    return shape;
}

// ---- sphere ----

SphereCollider::SphereCollider(const Def& def) {
    SetCenter(def.Center);
    SetRadius(def.Radius);
    SetIsTrigger(def.IsTrigger);
}

void SphereCollider::SetRadius(float radius) {
    const float checked = CheckedSize(radius, "radius");
    if (checked < 0.0f || checked == _radius) return;
    _radius = checked;
    MarkShapeDirty();
}

btCollisionShape* SphereCollider::CreateShape(Vector3 scale) const {
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return new btSphereShape(std::max(_radius * MaxComponent(scale), MinSize));
}

// ---- capsule ----

CapsuleCollider::CapsuleCollider(const Def& def) {
    SetCenter(def.Center);
    SetRadius(def.Radius);
    SetHeight(def.Height);
    SetDirection(def.Direction);
    SetIsTrigger(def.IsTrigger);
}

void CapsuleCollider::SetRadius(float radius) {
    const float checked = CheckedSize(radius, "radius");
    if (checked < 0.0f || checked == _radius) return;
    _radius = checked;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    const float checked = CheckedSize(height, "height");
    if (checked < 0.0f || checked == _height) return;
    _height = checked;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("Capsule direction must be 0 (x), 1 (y) or 2 (z); got " + std::to_string(direction),
                   HasOwner() ? &Owner() : nullptr);
        return;
    }
    if (direction == _direction) return;
    _direction = direction;
    MarkShapeDirty();
}

btCollisionShape* CapsuleCollider::CreateShape(Vector3 scale) const {
    const float axisScale = scale[_direction];
    // The modulo picks the two axes other than the capsule's own: direction 2 reads 0 and 1.
    const float crossScale = std::max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
    const float radius = std::max(_radius * crossScale, MinSize);
    // Bullet's capsule height leaves out the caps. Height 2 with radius 0.5 at scale 1 leaves a
    // cylinder of 1; with radius 1.5 the result would be -1 and is held at 0.
    const float cylinder = std::max(_height * axisScale - 2.0f * radius, 0.0f);
    switch (_direction) {
        case 0: return new btCapsuleShapeX(radius, cylinder);
        case 2: return new btCapsuleShapeZ(radius, cylinder);
        // SetDirection lets only 0, 1 and 2 through, so this case is 1, the y axis of Bullet's
        // plain capsule.
        default: return new btCapsuleShape(radius, cylinder);
    }
}

// ---- convex mesh ----

MeshCollider::MeshCollider(const Def& def) {
    SetCenter(def.Center);
    SetPoints(def.Points);
    SetIsTrigger(def.IsTrigger);
}

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    const size_t before = points.size();
    points.erase(std::remove_if(points.begin(), points.end(), [](Vector3 p) { return !p.IsFinite(); }), points.end());
    if (points.size() != before) {
        Log::Error("Dropped " + std::to_string(before - points.size()) + " non-finite mesh collider points",
                   HasOwner() ? &Owner() : nullptr);
    }
    // Unlike the other setters there is no comparison with the old value: setting the same points
    // again still causes a rebuild.
    _points = std::move(points);
    MarkShapeDirty();
}

btCollisionShape* MeshCollider::CreateShape(Vector3 scale) const {
    if (_points.empty()) return new btSphereShape(MinSize);
    auto* hull = new btConvexHullShape();
    // Passing false puts off the bounding-box update, which would otherwise go over the points
    // again for each one added; the call after the loop does it once.
    for (const Vector3& p : _points) hull->addPoint(detail::ToBt(Vector3::Scale(p, scale)), false);
    hull->recalcLocalAabb();
    // The hull margin sits outside the points; keep it small so the shape stays true.
    hull->setMargin(0.005f);
    return hull;
}

}  // namespace Engine
