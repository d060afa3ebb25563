#pragma once
// What the pointer points at in the editor's view: UI elements first (they are drawn over the
// scene), then the nearest thing the ray from the camera meets among the renderers' mesh boxes
// and the colliders' shapes, each tested in its own object's space (a rotated box stays a box).
#include <optional>

#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class SceneObject;
class World;
}  // namespace Engine

namespace Arcade {

// Distance along `ray` to the box, or nullopt when it misses (a ray starting inside hits at 0).
std::optional<float> RayHitsBox(const Engine::Ray& ray, Engine::Vector3 min, Engine::Vector3 max);

// The nearest object whose drawn mesh or collider the ray meets (objects of `skip` and below it
// are passed over: the editor's own camera). `distance` gets how far.
Engine::SceneObject* PickInScene(const Engine::World& world, const Engine::Ray& ray, float* distance = nullptr,
                                 const Engine::SceneObject* skip = nullptr);

// The topmost UI element (an object with a visible graphic on an active screen canvas) under the
// screen point (pixels, origin bottom-left).
Engine::SceneObject* PickInUi(const Engine::World& world, Engine::Vector2 screen);

// The UI element under the point, else the scene object the camera sees there.
Engine::SceneObject* PickAt(const Engine::World& world, const Engine::Camera& camera, Engine::Vector2 screen);

// The world box around what an object draws and collides with (its own parts, not its children);
// false when it has neither.
bool ObjectBounds(const Engine::SceneObject& object, Engine::Vector3& min, Engine::Vector3& max);

}  // namespace Arcade
