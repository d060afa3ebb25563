/*
 * Gathers one DrawItem per drawable renderer, then answers each pass with indices into that list.
 * Collect has to run first, and the indices from Visible and Casters hold only until the next
 * Collect or Clear. Items keep raw pointers to their renderer and material, and Visible reads the
 * renderer's transform again, so both must outlive the frame's passes.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace Engine {

void RenderQueue::Collect(const World& world) {
    _items.clear();
    world.Registry().ForEach<Renderer>([&](Renderer& renderer) {
        Renderer* r = &renderer;
        std::shared_ptr<const Mesh> mesh = r->DrawMesh();
        // Skipping meshless renderers here means the passes can rely on DrawnMesh being set and
        // having indices.
        if (!mesh || mesh->Indices.empty()) return true;
        const Transform& t = r->GetTransform();
        DrawItem item;
        item.Source = r;
        item.Model = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
        item.Bounds = mesh->LocalSphere().Transformed(item.Model);
        item.DrawnMesh = std::move(mesh);
        item.FirstMaterial = r->SharedMaterial();
        item.Alpha = item.FirstMaterial ? item.FirstMaterial->GetColor().a : 1.0f;
        // The mask keeps the shift below 32, where it is defined; layer 5 gives bit value 32.
        item.LayerBit = 1u << (static_cast<uint32_t>(r->Owner().Layer()) & 31u);
        item.CastShadows = r->CastShadows;
        _items.push_back(std::move(item));
        return true;
    });
}

void RenderQueue::Visible(const Matrix4x4& viewProjection, Vector3 eye, Vector3 forward, uint32_t cullingMask,
                          View& out) const {
    out.Opaque.clear();
    out.Transparent.clear();
    const Frustum frustum(viewProjection);
    _order.clear();
    std::vector<std::pair<float, uint32_t>>& transparent = _farFirst;
    transparent.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        if (!(cullingMask & item.LayerBit) || !frustum.Intersects(item.Bounds)) continue;
        const auto index = static_cast<uint32_t>(i);
        if (item.Alpha < OpaqueAlpha) {
            transparent.emplace_back(Vector3::Distance(eye, item.Source->GetTransform().Position()), index);
        } else {
            // A ground centred 10 ahead with radius 50 gets key 60, while a crate 12 ahead with
            // radius 1 gets 13 and so draws first.
            _order.emplace_back(OpaqueKey(item, eye, forward), index);
        }
    }
    // Equal keys keep the registry's order (the index breaks the tie), so a frame draws like the
    // one before it; a plain sort of whole keys needs no buffer, where a stable sort takes one.
    std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& o : _order) out.Opaque.push_back(o.second);
    for (const auto& o : transparent) out.Transparent.push_back(o.second);
}

void RenderQueue::Casters(const Matrix4x4& lightViewProjection, std::vector<uint32_t>& out) const {
    out.clear();
    const Frustum frustum(lightViewProjection);
    for (size_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        // An item at alpha 0.7 is see-through in Visible yet still casts a shadow here, as the two
        // limits differ.
        if (!item.CastShadows || item.Alpha < ShadowAlpha || !frustum.Intersects(item.Bounds)) continue;
        out.push_back(static_cast<uint32_t>(i));
    }
}

}  // namespace Engine
