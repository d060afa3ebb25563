/*
 * Builds the handles as screen shapes, finds the part under the pointer and turns a drag into a
 * new placement. HitTest runs on the very shapes that Shapes returns for drawing, so what is seen
 * is what can be grabbed. BeginDrag stores the part, the start placement, the handle size and the
 * grab point; DragTo then works from those stored values on each call, so rounding and snapping
 * never pile up over a drag. Tool is read live by both, so it has to stay the same from BeginDrag
 * to EndDrag.
 */
#include "TransformHandles.h"

#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace Arcade {

using namespace Engine;

namespace {

constexpr float RadiansToDegrees = 180.0f / 3.14159265358979f;
// Each segment of a ring covers 360 / 48 = 7.5 degrees.
constexpr int CircleSegments = 48;
constexpr float PlaneInner = 0.22f;  // a plane handle's square, as parts of an axis's length
constexpr float PlaneOuter = 0.45f;

bool IsPlane(HandlePart part) { return part == HandlePart::XY || part == HandlePart::YZ || part == HandlePart::XZ; }

// The two axes a plane handle spans.
void PlaneAxes(HandlePart plane, HandlePart& a, HandlePart& b) {
    // XY gives X and Y, YZ gives Y and Z, XZ gives X and Z.
    a = plane == HandlePart::YZ ? HandlePart::Y : HandlePart::X;
    b = plane == HandlePart::XY ? HandlePart::Y : HandlePart::Z;
}

Vector2 OnScreen(const Camera& camera, Vector3 world) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
}

// Projects the point on the segment and clamps to its ends. `length` is the squared length: for p
// (3, 4) and a segment from (0, 0) to (10, 0) it is 100, t is 0.3 and the distance 4. A segment of
// no length gives the distance to `a`.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length = ab.x * ab.x + ab.y * ab.y;
    float t = length > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const Vector2 q{a.x + ab.x * t - p.x, a.y + ab.y * t - p.y};
    return std::sqrt(q.x * q.x + q.y * q.y);
}

// Inside a convex polygon, whichever way round its points go.
bool Inside(Vector2 p, const std::vector<Vector2>& polygon) {
    // The point is inside when it lies on the same side of every edge. An edge whose line runs
    // through the point has no say, and a polygon where no edge has one, such as an empty or
    // collapsed one, contains nothing.
    int sign = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0.0f ? 1 : cross < 0.0f ? -1 : 0;
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// Rounds to the nearest multiple: 0.7 with step 0.5 gives 0.5, and 0.8 gives 1. A step of zero or
// less turns snapping off.
float Snap(float value, float step) { return step > 0.0f ? std::round(value / step) * step : value; }

}  // namespace

Color TransformHandles::TintOf(HandlePart part) {
    switch (part) {
        case HandlePart::X: return {0.93f, 0.22f, 0.20f, 1.0f};
        case HandlePart::Y: return {0.35f, 0.85f, 0.22f, 1.0f};
        case HandlePart::Z: return {0.20f, 0.45f, 0.98f, 1.0f};
        case HandlePart::XY: return {0.20f, 0.45f, 0.98f, 0.45f};  // the colour of the axis it faces
        case HandlePart::YZ: return {0.93f, 0.22f, 0.20f, 0.45f};
        case HandlePart::XZ: return {0.35f, 0.85f, 0.22f, 0.45f};
        case HandlePart::None: break;
    }
    return {1, 1, 1, 1};
}

// A plane shares the answer of the axis it faces: YZ gives X, XZ gives Y, XY gives Z. Only the
// Scale tool turns the axis with the object, since scale is stored along the object's own axes.
Vector3 TransformHandles::AxisOf(HandlePart part, const Placement& at) const {
    Vector3 axis = part == HandlePart::X || part == HandlePart::YZ   ? Vector3::Right()
                   : part == HandlePart::Y || part == HandlePart::XZ ? Vector3::Up()
                                                                     : Vector3::Forward();
    if (Tool == HandleTool::Scale) axis = at.Rotation * axis;
    return axis;
}

float TransformHandles::Size(const Camera& camera, Vector3 at) const {
    // A constant size on the screen: a part of the view's height at the object's depth.
    const Vector3 eye = camera.GetTransform().Position();
    // Clamped to the near plane so that an object beside or behind the camera does not give a zero
    // or negative size.
    const float depth = std::fmax(Vector3::Dot(at - eye, camera.GetTransform().Forward()), camera.NearClipPlane);
    const float viewHeight = camera.Orthographic
                                 ? camera.OrthographicSize * 2.0f
                                 : 2.0f * depth * std::tan(camera.FieldOfView * 0.5f / RadiansToDegrees);
    // With a 60 degree field of view and a depth of 10 the view is about 11.55 high, so an axis is
    // about 1.62 long. An orthographic view ignores depth: OrthographicSize 5 gives 10 * 0.14 =
    // 1.4.
    return viewHeight * ScreenFraction;
}

std::vector<HandleShape> TransformHandles::Shapes(const Camera& camera, const Placement& at) const {
    std::vector<HandleShape> shapes;
    const float size = Size(camera, at.Position);
    // Nothing behind the camera is drawn (its projection would flip).
    if (Vector3::Dot(at.Position - camera.GetTransform().Position(), camera.GetTransform().Forward()) <= 0.0f)
        return shapes;
    const HandlePart axes[] = {HandlePart::X, HandlePart::Y, HandlePart::Z};
    if (Tool == HandleTool::Rotate) {
        for (HandlePart part : axes) {
            const Vector3 n = AxisOf(part, at);
            // u and v span the ring's plane. Crossing with Up gives almost nothing when n itself
            // points up or down, so Right is taken there.
            const Vector3 u = std::fabs(n.y) > 0.9f ? Vector3::Right() : Vector3::Cross(n, Vector3::Up()).Normalized();
            const Vector3 v = Vector3::Cross(n, u);
            HandleShape ring{part, TintOf(part), {}, false};
            // Runs to CircleSegments inclusive: the 49th point falls on the first and closes the
            // ring, which HitTest needs to cover the last segment.
            for (int i = 0; i <= CircleSegments; ++i) {
                const float angle = static_cast<float>(i) * 6.2831853f / CircleSegments;
                ring.Points.push_back(
                    OnScreen(camera, at.Position + (u * std::cos(angle) + v * std::sin(angle)) * size));
            }
            shapes.push_back(std::move(ring));
        }
        return shapes;
    }
    // The squares go in before the axis lines, and HitTest relies on that order to let a line take
    // over from a square.
    if (Tool == HandleTool::Move) {
        for (HandlePart plane : {HandlePart::XY, HandlePart::YZ, HandlePart::XZ}) {
            HandlePart a, b;
            PlaneAxes(plane, a, b);
            const Vector3 da = AxisOf(a, at) * size, db = AxisOf(b, at) * size;
            HandleShape square{plane, TintOf(plane), {}, true};
            // The corners go round the square in turn, as Inside needs; a crossed order would not
            // be a convex outline.
            square.Points = {OnScreen(camera, at.Position + da * PlaneInner + db * PlaneInner),
                             OnScreen(camera, at.Position + da * PlaneOuter + db * PlaneInner),
                             OnScreen(camera, at.Position + da * PlaneOuter + db * PlaneOuter),
                             OnScreen(camera, at.Position + da * PlaneInner + db * PlaneOuter)};
            shapes.push_back(std::move(square));
        }
    }
    for (HandlePart part : axes) {
        HandleShape line{part, TintOf(part), {}, false};
        line.Points = {OnScreen(camera, at.Position), OnScreen(camera, at.Position + AxisOf(part, at) * size)};
        shapes.push_back(std::move(line));
    }
    return shapes;
}

HandlePart TransformHandles::HitTest(const Camera& camera, const Placement& at, Vector2 screen) const {
    HandlePart best = HandlePart::None;
    // Starting at HitPixels makes this the reach of a line as well as the best distance so far.
    float bestDistance = HitPixels;
    for (const HandleShape& shape : Shapes(camera, at)) {
        if (shape.Filled) {
            // Plane squares lie between the axes: a pointer inside one takes it unless a line is nearer.
            if (best == HandlePart::None && Inside(screen, shape.Points)) best = shape.Part;
            continue;
        }
        for (size_t i = 0; i + 1 < shape.Points.size(); ++i) {
            const float d = DistanceToSegment(screen, shape.Points[i], shape.Points[i + 1]);
            // A square leaves bestDistance at HitPixels, so any line within reach replaces it.
            // Inside a square, a pointer 6 pixels from the X line picks X, and one 12 pixels from
            // all lines keeps the square. Between lines the nearest wins, and the earlier one on a
            // tie.
            if (d < bestDistance || (d <= HitPixels && IsPlane(best))) {
                bestDistance = d;
                best = shape.Part;
            }
        }
    }
    return best;
}

bool TransformHandles::Grab(const Ray& ray, Vector3& point, float& along) const {
    const Vector3 o = _start.Position;
    if (Tool == HandleTool::Rotate || IsPlane(_part)) {
        const Vector3 n = AxisOf(_part, _start);
        const float facing = Vector3::Dot(ray.Direction, n);
        // A ray almost within the plane would meet it extremely far away or not at all.
        if (std::fabs(facing) < 1e-4f) return false;
        const float t = Vector3::Dot(o - ray.Origin, n) / facing;
        // The plane lies behind the ray's start.
        if (t < 0.0f) return false;
        point = ray.GetPoint(t);
        return true;
    }
    // The point of the axis line nearest to the ray.
    const Vector3 a = AxisOf(_part, _start);
    const Vector3 w = o - ray.Origin;
    const float b = Vector3::Dot(a, ray.Direction);
    // For unit vectors this is the squared sine of the angle between axis and ray. The formula
    // counts on both being of unit length.
    const float denominator = 1.0f - b * b;
    if (denominator < 1e-5f) return false;  // the axis points at the camera
    // For the X axis through the origin and a ray from (3, 0, -10) along (0, 0, 1), b is 0, Dot(a,
    // w) is -3 and `along` comes out as 3. It is negative on the far side of the object's centre.
    along = (b * Vector3::Dot(ray.Direction, w) - Vector3::Dot(a, w)) / denominator;
    point = o + a * along;
    return true;
}

bool TransformHandles::BeginDrag(HandlePart part, const Camera& camera, const Placement& start, Vector2 screen) {
    // The part and start must be stored before Grab is called, because Grab reads both. A refused
    // drag sets the part back to None, so Dragging stays false.
    _part = part;
    _start = start;
    _size = Size(camera, start.Position);
    if (part == HandlePart::None || (IsPlane(part) && Tool != HandleTool::Move) ||
        !Grab(camera.ScreenPointToRay({screen.x, screen.y, 0.0f}), _grabPoint, _grabAlong)) {
        _part = HandlePart::None;
        return false;
    }
    return true;
}

Placement TransformHandles::DragTo(const Camera& camera, Vector2 screen, bool snap) const {
    Placement out = _start;
    if (_part == HandlePart::None) return out;
    Vector3 point{};
    float along = 0.0f;
    if (!Grab(camera.ScreenPointToRay({screen.x, screen.y, 0.0f}), point, along)) return out;
    const Vector3 axis = AxisOf(_part, _start);
    switch (Tool) {
        case HandleTool::Move: {
            // Adding the pointer's travel since the grab, rather than moving to the pointer, keeps
            // the object from jumping when the drag starts.
            out.Position = _start.Position + (point - _grabPoint);
            if (snap) {
                // Only the moved coordinates land on the grid; the others stay as they were.
                const bool moves[3] = {_part == HandlePart::X || _part == HandlePart::XY || _part == HandlePart::XZ,
                                       _part == HandlePart::Y || _part == HandlePart::XY || _part == HandlePart::YZ,
                                       _part == HandlePart::Z || _part == HandlePart::XZ || _part == HandlePart::YZ};
                // The resulting position is rounded, not the travel: from 0.3, a move of 0.4 gives
                // 0.7 and lands on 0.5 with a step of 0.5.
                if (moves[0]) out.Position.x = Snap(out.Position.x, GridStep);
                if (moves[1]) out.Position.y = Snap(out.Position.y, GridStep);
                if (moves[2]) out.Position.z = Snap(out.Position.z, GridStep);
            }
            break;
        }
        case HandleTool::Rotate: {
            // The signed angle from the grab direction to the current one, between -180 and 180
            // degrees. The lengths cancel out in atan2: about Z, from (1, 0, 0) to (0, 2, 0) gives
            // a cross part of 2 and a dot part of 0, so 90 degrees.
            const Vector3 from = _grabPoint - _start.Position, to = point - _start.Position;
            float degrees =
                std::atan2(Vector3::Dot(Vector3::Cross(from, to), axis), Vector3::Dot(from, to)) * RadiansToDegrees;
            // The turn is snapped, not the final rotation, so an object that began at 10 degrees
            // about this axis goes to 25 with a step of 15.
            if (snap) degrees = Snap(degrees, AngleStep);
            // Multiplying on the left applies the turn after the start rotation, which makes it a
            // turn about the world's axis.
            out.Rotation = Quaternion::AngleAxis(degrees, axis) * _start.Rotation;
            break;
        }
        case HandleTool::Scale: {
            // The grab point's distance along the axis scales with the pointer's.
            const float from = std::fabs(_grabAlong) > _size * 0.05f ? _grabAlong : _size;
            // Grabbed at 1.0 along the axis and pulled to 1.5, the factor is 1.5. Past the
            // object's centre `along` changes sign, and so does the scale.
            float factor = along / from;
            // Plane parts never get here, as BeginDrag refuses them for tools other than Move, so
            // the last choice means Z.
            float* component = _part == HandlePart::X   ? &out.Scale.x
                               : _part == HandlePart::Y ? &out.Scale.y
                                                        : &out.Scale.z;
            float value = *component * factor;
            // The resulting scale is snapped, not the factor: 2 * 1.13 = 2.26 becomes 2.3 with a
            // step of 0.1.
            if (snap) value = Snap(value, ScaleStep);
            *component = value;
            break;
        }
    }
    return out;
}

}  // namespace Arcade
