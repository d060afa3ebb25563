/*
 * Turns a point on the screen into the object under it, and an object into the world box around
 * it. PickAt tries PickInUi first and only on a miss sends the camera's ray to PickInScene, so a
 * UI hit wins whatever its depth. PickInScene and ObjectBounds both take their boxes from
 * VisitLocalBoxes and their matrix from LocalToWorld, so what can be picked and what is measured
 * agree. Nothing is kept between calls.
 */
#include "ScenePicking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Arcade {

using namespace Engine;

namespace {

// The local box of each drawn mesh and collider of `object` (object space).
template <typename F>
void VisitLocalBoxes(const SceneObject& object, F&& visit) {
    for (const Renderer* r : object.GetComponents<Renderer>()) {
        if (!r->Enabled()) continue;
        const std::shared_ptr<const Mesh> mesh = r->DrawMesh();
        if (!mesh) continue;
        Vector3 min, max;
        mesh->Bounds(min, max);
        // Bounds with min.x above max.x count as empty and are not visited.
        if (min.x <= max.x) visit(min, max);
    }
    for (const Collider* c : object.GetComponents<Collider>()) {
        if (!c->Enabled()) continue;
        Vector3 half{};
        if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            half = box->Size() * 0.5f;
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
            // A sphere is tested as the cube around it: radius 0.5 gives half sizes of 0.5 on each
            // axis.
            half = Vector3(1, 1, 1) * sphere->Radius();
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) {
            half = Vector3(1, 1, 1) * capsule->Radius();
            // Half the height, but never less than the radius. With radius 0.5, height 2 gives 1
            // along the capsule's direction, while height 0.6 gives 0.5 rather than 0.3.
            const float along = std::max(capsule->Height() * 0.5f, capsule->Radius());
            (capsule->Direction() == 0 ? half.x : capsule->Direction() == 2 ? half.z : half.y) = along;
        } else {
            // Other kinds of collider have no box here, so they neither get picked nor widen the
            // bounds.
            continue;
        }
        visit(c->Center() - half, c->Center() + half);
    }
}

Matrix4x4 LocalToWorld(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
}

// A null ancestor gives false, so a pick without `skip` passes over nothing.
bool Below(const SceneObject& object, const SceneObject* ancestor) {
    return ancestor && (&object == ancestor || object.GetTransform().IsChildOf(ancestor->GetTransform()));
}

}  // namespace

// Narrows the stretch of the ray lying between the box's two faces on one axis after another; the
// box is hit if some stretch is left. From the origin along (0, 0, 1), a box from (-1, -1, 4) to
// (1, 1, 6) leaves 4 to 6 and returns 4. The result counts in lengths of the direction. Starting
// `near` at 0 rejects boxes behind the origin.
std::optional<float> RayHitsBox(const Ray& ray, Vector3 min, Vector3 max) {
    float near = 0.0f, far = std::numeric_limits<float>::infinity();
    const float o[3] = {ray.Origin.x, ray.Origin.y, ray.Origin.z};
    const float d[3] = {ray.Direction.x, ray.Direction.y, ray.Direction.z};
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, and dividing would blow up: it misses
        // when it starts outside them, else this axis sets no limit.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return near;
}

SceneObject* PickInScene(const World& world, const Ray& ray, float* distance, const SceneObject* skip) {
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    world.VisitObjects([&](SceneObject& object) {
        if (!object.ActiveInHierarchy() || Below(object, skip)) return true;
        const Matrix4x4 toWorld = LocalToWorld(object);
        const Matrix4x4 toLocal = toWorld.Inverse();
        // The ray in object space: its direction is not unit length there, so the parameter found
        // is measured back in world space.
        const Vector3 origin = toLocal.MultiplyPoint3x4(ray.Origin);
        const Vector3 ahead = toLocal.MultiplyPoint3x4(ray.Origin + ray.Direction);
        const Vector3 direction = ahead - origin;
        // An object whose matrix flattens the ray to almost no length cannot be tested.
        if (direction.SqrMagnitude() < 1e-20f) return true;
        Ray local;
        local.Origin = origin;
        local.Direction = direction;  // not normalised: t stays in world units
        VisitLocalBoxes(object, [&](Vector3 min, Vector3 max) {
            // For an object scaled by 2, a unit ray becomes 0.5 long locally, so a face 1 local
            // unit away gives t = 2, its world distance. That makes hits on differently scaled
            // objects comparable. On a tie the object visited first stays.
            if (auto t = RayHitsBox(local, min, max); t && *t < bestDistance) {
                bestDistance = *t;
                best = &object;
            }
        });
        return true;
    });
    // On a miss `distance` is left untouched.
    if (best && distance) *distance = bestDistance;
    return best;
}

SceneObject* PickInUi(const World& world, Vector2 screen) {
    SceneObject* found = nullptr;
    // Canvases come lowest sort order first and elements in drawing order: the last hit is on top.
    for (Canvas* canvas : Canvas::RootCanvases(world)) {
        canvas->Refresh();
        std::vector<Graphic*> graphics;
        canvas->Owner().GetComponentsInChildren(graphics);
        for (Graphic* g : graphics) {
            // What cannot be seen is not picked (a clear full-screen flash waiting for its moment).
            if (!g->Enabled() || g->GetAlpha() * CanvasGroup::EffectiveAlpha(g->Owner()) < 0.02f) continue;
            const RectTransform* rect = g->Owner().GetComponent<RectTransform>();
            if (!rect) continue;
            Vector3 corners[4];
            rect->GetWorldCorners(corners);
            Vector2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
            // Starting inside out, from +infinity to -infinity, lets the first corner set both
            // ends.
            Vector2 hi{-lo.x, -lo.y};
            for (const Vector3& c : corners) {
                const Vector2 p = canvas->WorldToScreen(c);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            // The test uses the upright screen rectangle around the four corners, edges included,
            // so a turned element is also hit in that rectangle's corners. A later hit replaces an
            // earlier one, hence no early exit.
            if (screen.x >= lo.x && screen.x <= hi.x && screen.y >= lo.y && screen.y <= hi.y) found = &g->Owner();
        }
    }
    return found;
}

SceneObject* PickAt(const World& world, const Camera& camera, Vector2 screen) {
    if (SceneObject* ui = PickInUi(world, screen)) return ui;
    return PickInScene(world, camera.ScreenPointToRay({screen.x, screen.y, 0.0f}), nullptr, &camera.Owner());
}

// Leaves `min` and `max` unwritten when it returns false.
bool ObjectBounds(const SceneObject& object, Vector3& min, Vector3& max) {
    const Matrix4x4 toWorld = LocalToWorld(object);
    bool any = false;
    VisitLocalBoxes(object, [&](Vector3 lo, Vector3 hi) {
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of `corner` choose low or high for x, y and z: 5 (binary 101) is
            // hi.x, lo.y, hi.z. All eight are needed, because after a rotation any of them can be
            // the outermost.
            const Vector3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            const Vector3 p = toWorld.MultiplyPoint3x4(local);
            if (!any) {
                min = max = p;
                any = true;
            }
            min = Vector3::Min(min, p);
            max = Vector3::Max(max, p);
        }
    });
    return any;
}

}  // namespace Arcade
