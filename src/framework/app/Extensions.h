#pragma once
// Vector, transform and layer-mask helpers.
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

namespace Brindle::Scripts::Extensions {

enum class VectorPlane : int32_t { XY = 0, XZ = 1 };

struct Vector3Extensions {
    static Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static Engine::Vector3 WithY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vector3 WithAddedX(Engine::Vector3 v, float x) { return {v.x + x, v.y, v.z}; }
    static Engine::Vector3 WithAddedY(Engine::Vector3 v, float y) { return {v.x, v.y + y, v.z}; }
    static Engine::Vector3 WithAddedZ(Engine::Vector3 v, float z) { return {v.x, v.y, v.z + z}; }
    // target - v.
    static Engine::Vector3 FromThisTo(Engine::Vector3 v, Engine::Vector3 target) { return target - v; }
    // (target - v) of length 1; the zero vector when they are 0.00001 apart or closer.
    static Engine::Vector3 DirectionTo(Engine::Vector3 v, Engine::Vector3 target);
    // (x, y) for XY; (x, z) for XZ and any other value.
    static Engine::Vector2 ToVector2(Engine::Vector3 v, VectorPlane plane);
};

// One component of a transform's world position set or increased; one read and one write each.
struct TransformExtensions {
    static void SetX(Engine::Transform& t, float x) { t.SetPosition(Vector3Extensions::WithX(t.Position(), x)); }
    static void SetY(Engine::Transform& t, float y) { t.SetPosition(Vector3Extensions::WithY(t.Position(), y)); }
    static void SetZ(Engine::Transform& t, float z) { t.SetPosition(Vector3Extensions::WithZ(t.Position(), z)); }
    static void AddX(Engine::Transform& t, float x) { t.SetPosition(Vector3Extensions::WithAddedX(t.Position(), x)); }
    static void AddY(Engine::Transform& t, float y) { t.SetPosition(Vector3Extensions::WithAddedY(t.Position(), y)); }
    static void AddZ(Engine::Transform& t, float z) { t.SetPosition(Vector3Extensions::WithAddedZ(t.Position(), z)); }
};

struct LayerMaskExtensions {
    // Bit (layer mod 32) of the mask is set.
    static bool Contains(Engine::LayerMask mask, int layer) { return mask.Contains(layer); }
};

}  // namespace Brindle::Scripts::Extensions
