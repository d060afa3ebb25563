#pragma once
// The move, rotate and scale handles drawn on the selected object: their shapes on the screen
// (for drawing and for hitting them with the pointer) and what a drag of one part does to the
// object's placement. Move and rotate work along the world's axes, scale along the object's own.
// With snapping, a move lands on the grid, a turn goes in whole steps of AngleStep and a scale in
// steps of ScaleStep.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Arcade {

enum class HandleTool { Move, Rotate, Scale };
// The axes, and the planes between two of them (moving only).
enum class HandlePart { None, X, Y, Z, XY, YZ, XZ };

// A placement in world space.
struct Placement {
    Engine::Vector3 Position{};
    Engine::Quaternion Rotation = Engine::Quaternion::Identity();
    Engine::Vector3 Scale{1, 1, 1};  // the object's local scale
};

// One part as drawn: a line through the points, or a filled shape when Filled.
struct HandleShape {
    HandlePart Part = HandlePart::None;
    Engine::Color Tint;
    std::vector<Engine::Vector2> Points;  // screen pixels, origin bottom-left
    bool Filled = false;
};

class TransformHandles {
public:
    static constexpr float ScreenFraction = 0.14f;  // an axis is this part of the view's height
    static constexpr float HitPixels = 9.0f;        // how near the pointer must be to a line

    HandleTool Tool = HandleTool::Move;
    float GridStep = 0.5f;    // metres
    float AngleStep = 15.0f;  // degrees
    float ScaleStep = 0.1f;

    static Engine::Color TintOf(HandlePart part);

    // The parts of the current tool for an object placed at `at`, as the camera sees them.
    std::vector<HandleShape> Shapes(const Engine::Camera& camera, const Placement& at) const;
    // The part under the pointer (None when the pointer is on none).
    HandlePart HitTest(const Engine::Camera& camera, const Placement& at, Engine::Vector2 screen) const;

    // Starts dragging `part` with the pointer at `screen`; false when that part cannot be held there
    // (an axis seen end on).
    bool BeginDrag(HandlePart part, const Engine::Camera& camera, const Placement& start, Engine::Vector2 screen);
    bool Dragging() const { return _part != HandlePart::None; }
    HandlePart DraggedPart() const { return _part; }
    // The placement for the pointer at `screen` (the start placement when it cannot be worked out).
    Placement DragTo(const Engine::Camera& camera, Engine::Vector2 screen, bool snap) const;
    void EndDrag() { _part = HandlePart::None; }

    // The world axis (or, for scale, the object's axis) of a part, and a plane's normal.
    Engine::Vector3 AxisOf(HandlePart part, const Placement& at) const;

private:
    // Where the pointer's ray meets the part's line or plane: a distance along the axis (axes),
    // a point (planes, rotation). False when it does not.
    bool Grab(const Engine::Ray& ray, Engine::Vector3& point, float& along) const;
    float Size(const Engine::Camera& camera, Engine::Vector3 at) const;

    HandlePart _part = HandlePart::None;
    Placement _start;
    float _size = 1.0f;
    Engine::Vector3 _grabPoint{};
    float _grabAlong = 0.0f;
};

}  // namespace Arcade
