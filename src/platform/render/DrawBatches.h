#pragma once
// Groups a pass's draw items into batches that one instanced draw can serve: items of one mesh,
// one texture and one handedness (a mirroring placement turns its triangles the other way, so it
// culls the other face). Colours and placements differ per instance. Rebuilt for every pass from
// that frame's items, so a batch follows whatever was enabled, destroyed, moved or recoloured.
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/RenderQueue.h"

namespace Engine {

class Mesh;
class Texture;

struct DrawBatch {
    const Mesh* BatchMesh = nullptr;
    const Texture* BatchTexture = nullptr;
    bool Mirrored = false;
    uint32_t Begin = 0, Count = 0;  // the batch's item indices: Instances()[Begin, Begin + Count)
};

class DrawBatches {
public:
    // Opaque items (`order` nearest first, as RenderQueue::Visible gives them), grouped wherever
    // they stand in the order. Each batch keeps its items nearest first; batches come in the order
    // of their items' mean distance (RenderQueue::OpaqueKey from `eye` along `forward`), so a
    // ground batched with a few small things still goes after what stands on it.
    void GroupOpaque(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, Vector3 eye,
                     Vector3 forward);
    // See-through items (farthest first): only neighbours in the order share a batch, so they
    // blend in exactly that order.
    void GroupInOrder(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order);
    // Shadow casters: grouped by mesh and handedness alone (a depth pass needs no texture or order).
    void GroupCasters(const std::vector<DrawItem>& items, const std::vector<uint32_t>& casters);

    const std::vector<DrawBatch>& Batches() const { return _batches; }
    const std::vector<uint32_t>& Instances() const { return _instances; }

    // True when `model` mirrors what it places (its 3 x 3 part has a negative determinant).
    static bool Mirrors(const Matrix4x4& model);

private:
    struct Keyed {
        const Mesh* KeyMesh;
        const Texture* KeyTexture;
        bool Mirrored;
        uint32_t Position;  // in the given order
        uint32_t Item;
    };
    void Collect(const std::vector<DrawItem>& items, const std::vector<uint32_t>& order, bool textures);
    void Grouped(bool byDistance, const std::vector<DrawItem>& items, Vector3 eye, Vector3 forward);

    std::vector<Keyed> _keyed;
    std::vector<DrawBatch> _batches;
    std::vector<DrawBatch> _sorted;
    std::vector<std::pair<float, uint32_t>> _batchOrder;
    std::vector<uint32_t> _instances;
};

}  // namespace Engine
