#pragma once
// What a frame draws: every enabled renderer is asked once for its mesh and placement, then each
// pass (the shadow map, each camera) takes the items it sees, culled to its view volume and its
// layers, in the order it draws them.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

namespace Engine {

class World;
class Renderer;
class Material;

struct DrawItem {
    const Renderer* Source = nullptr;
    std::shared_ptr<const Mesh> DrawnMesh;  // held for the frame: a posed or skinned mesh may change later
    Matrix4x4 Model;
    BoundingSphere Bounds;  // world space
    Material* FirstMaterial = nullptr;
    uint32_t LayerBit = 0;
    float Alpha = 1.0f;  // the first material's colour alpha; 1 without a material
    bool CastShadows = true;
};

class RenderQueue {
public:
    // Items whose alpha is below this draw as see-through: after the opaque ones, farthest first.
    static constexpr float OpaqueAlpha = 0.999f;
    // Items whose alpha is below this cast no shadow.
    static constexpr float ShadowAlpha = 0.5f;

    // Takes the frame's items from every enabled renderer on an active object that has a mesh
    // with triangles; the previous frame's items go.
    void Collect(const World& world);
    void Clear() { _items.clear(); }
    const std::vector<DrawItem>& Items() const { return _items; }

    // Indices into Items().
    struct View {
        std::vector<uint32_t> Opaque;
        std::vector<uint32_t> Transparent;
    };
    // What a camera at `eye` looking along `forward` through `viewProjection` draws, of the layers
    // in `cullingMask`. Opaque items come nearest first by the far side of their bounds: a ground
    // under everything goes last, so what stands on it covers its pixels before it is shaded.
    // See-through items come farthest first (by the distance of their position from the eye).
    void Visible(const Matrix4x4& viewProjection, Vector3 eye, Vector3 forward, uint32_t cullingMask, View& out) const;
    // An opaque item's drawing key: how far along `forward` from `eye` its bounds end.
    static float OpaqueKey(const DrawItem& item, Vector3 eye, Vector3 forward) {
        return Vector3::Dot(item.Bounds.Centre - eye, forward) + item.Bounds.Radius;
    }
    // The shadow casters inside a light's volume.
    void Casters(const Matrix4x4& lightViewProjection, std::vector<uint32_t>& out) const;

private:
    std::vector<DrawItem> _items;
    mutable std::vector<std::pair<float, uint32_t>> _order, _farFirst;  // sort keys, kept to spare allocations
};

}  // namespace Engine
