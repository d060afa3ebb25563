/*
 * Turns a list of item indices into batches by a three-part key: mesh, texture and handedness.
 * Collect() writes one entry per index into _keyed, then either Grouped() sorts those entries and
 * cuts them into runs, or GroupInOrder() cuts them where they stand. The results are _batches and
 * _instances, where each batch names a slice of the second. Every grouping call overwrites both,
 * so they have to be read before the next one.
 */
#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <tuple>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Engine {

namespace {

bool SameBatch(const DrawBatch& b, const Mesh* mesh, const Texture* texture, bool mirrored) {
    return b.BatchMesh == mesh && b.BatchTexture == texture && b.Mirrored == mirrored;
}

}  // namespace

// Expands the determinant along the first row. A scale of (-1, 1, 1) gives -1 and mirrors; (-1,
// -1, 1) gives +1, a plain half turn, and doesn't.
bool DrawBatches::Mirrors(const Matrix4x4& m) {
    const float det = m.Get(0, 0) * (m.Get(1, 1) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 1)) -
                      m.Get(0, 1) * (m.Get(1, 0) * m.Get(2, 2) - m.Get(1, 2) * m.Get(2, 0)) +
                      m.Get(0, 2) * (m.Get(1, 0) * m.Get(2, 1) - m.Get(1, 1) * m.Get(2, 0));
    return det < 0.0f;
}

void DrawBatches::Collect(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, bool textures) {
    _keyed.clear();
    for (size_t p = 0; p < order.size(); ++p) {
        const uint32_t i = order[p];
        const DrawItem& item = items[i];
        const Texture* texture = nullptr;
        // GetMainTexture() reads a pending image file, so grouping with textures can load it.
        // Casters pass false and keep a null texture, which lets differently textured items share
        // a batch.
        if (textures && item.FirstMaterial) texture = item.FirstMaterial->GetMainTexture().get();
        _keyed.push_back({item.DrawnMesh.get(), texture, Mirrors(item.Model), static_cast<uint32_t>(p), i});
    }
}

void DrawBatches::Grouped(bool byDistance, const std::vector<DrawItem>& items, Vector3 eye, Vector3 forward) {
    // Same key together, each run in the given order (the position breaks ties, so no stable sort).
    std::sort(_keyed.begin(), _keyed.end(), [](const Keyed& a, const Keyed& b) {
        return std::tie(a.KeyMesh, a.KeyTexture, a.Mirrored, a.Position) <
               std::tie(b.KeyMesh, b.KeyTexture, b.Mirrored, b.Position);
    });
    _batches.clear();
    _instances.clear();
    _batchOrder.clear();
    float distance = 0.0f;
    for (const Keyed& k : _keyed) {
        if (_batches.empty() || !SameBatch(_batches.back(), k.KeyMesh, k.KeyTexture, k.Mirrored)) {
            if (!_batches.empty()) {
                // A key change closes the previous batch: its summed distance over its count is
                // the mean, so items at 2 and 6 give 4.
                _batchOrder.emplace_back(distance / static_cast<float>(_batches.back().Count),
                                         static_cast<uint32_t>(_batches.size() - 1));
            }
            _batches.push_back({k.KeyMesh, k.KeyTexture, k.Mirrored, static_cast<uint32_t>(_instances.size()), 0});
            distance = 0.0f;
        }
        _instances.push_back(k.Item);
        ++_batches.back().Count;
        if (byDistance) distance += RenderQueue::OpaqueKey(items[k.Item], eye, forward);
    }
    // The last batch has no successor to close it, so that happens below. Casters leave here with
    // their batches still in key order.
    if (!byDistance || _batches.empty()) return;
    _batchOrder.emplace_back(distance / static_cast<float>(_batches.back().Count),
                             static_cast<uint32_t>(_batches.size() - 1));
    // Equal means keep the first item's place (the key's order is the sort's tie-break).
    std::sort(_batchOrder.begin(), _batchOrder.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        // One instance is pushed per keyed entry, so Begin indexes _keyed as well and finds the
        // batch's first item.
        return _keyed[_batches[a.second].Begin].Position < _keyed[_batches[b.second].Begin].Position;
    });
    _sorted.clear();
    for (const auto& o : _batchOrder) _sorted.push_back(_batches[o.second]);
    _batches.swap(_sorted);
}

void DrawBatches::GroupOpaque(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, Vector3 eye,
                              Vector3 forward) {
    Collect(items, order, true);
    Grouped(true, items, eye, forward);
}

void DrawBatches::GroupCasters(const std::vector<DrawItem>& items, const std::vector<uint32_t>& casters) {
    Collect(items, casters, false);
    Grouped(false, items, {}, {});
}

void DrawBatches::GroupInOrder(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order) {
    Collect(items, order, true);
    _batches.clear();
    _instances.clear();
    for (const Keyed& k : _keyed) {
        // Without a sort, keys A, B, A make three batches.
        if (_batches.empty() || !SameBatch(_batches.back(), k.KeyMesh, k.KeyTexture, k.Mirrored)) {
            _batches.push_back({k.KeyMesh, k.KeyTexture, k.Mirrored, static_cast<uint32_t>(_instances.size()), 0});
        }
        _instances.push_back(k.Item);
        ++_batches.back().Count;
    }
}

}  // namespace Engine
