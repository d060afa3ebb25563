#pragma once
// A renderer whose vertices follow bone transforms: each vertex is weighted to up to four bones
// (Mesh::BoneWeights) and moves with them relative to their bind poses; normals turn with the
// bones, so hard edges of the mesh stay hard.
//
// The drawn mesh is one copy kept by the renderer and skinned again only when a bone, the
// renderer's placement or the shared mesh changed (its Version goes up then), so a frame that
// draws the renderer twice (shadow and colour passes) skins it once, and the front end keeps
// one set of GPU buffers for it.
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() { RebuildPrimitive(); }
    // A copy draws its own skinned mesh (a shared one would move with the original's bones).
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
    SkinnedMeshRenderer& operator=(const SkinnedMeshRenderer&) = delete;
    std::shared_ptr<const Mesh> SharedMesh;
    std::vector<Ref<Transform>> Bones;
    // Inverse of each bone's world matrix at bind time, in the renderer's space. Filled by
    // CaptureBindPoses when empty.
    std::vector<Matrix4x4> BindPoses;

    // The generated mesh the renderer draws, for content files (custom meshes set SharedMesh
    // directly); BevelledBox uses Bevel as the fraction of the box its rounded edges take.
    PrimitiveType Primitive() const { return _primitive; }
    float Bevel() const { return _bevel; }
    void SetPrimitive(PrimitiveType primitive);
    void SetBevel(float bevel);

    // A bind pose as content files keep it: where the bone stood in the renderer's space.
    struct BonePlacement {
        Vector3 Position{};
        Quaternion Rotation{};
        Vector3 Scale{1, 1, 1};
    };
    std::vector<BonePlacement> BindPlacements() const;
    void SetBindPlacements(const std::vector<BonePlacement>& placements);

    // Records the current bone placement as the bind pose (the mesh as authored fits it).
    void CaptureBindPoses();
    // The skinned vertices in world space (bones missing or destroyed keep their bind pose).
    std::vector<Vector3> SkinnedVertices() const;
    // The skinned mesh in this renderer's local space, for drawing (the same object from call to
    // call; see above).
    std::shared_ptr<const Mesh> DrawMesh() const override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void RebuildPrimitive();
    // Per bone: mesh space to world space (`local` false) or to this renderer's space (true).
    void SkinMatrices(bool local, std::vector<Matrix4x4>& out) const;

    mutable std::shared_ptr<Mesh> _drawn;
    mutable std::vector<Matrix4x4> _drawnSkin;          // what _drawn was skinned with
    mutable std::vector<Matrix4x4> _skin, _normalSkin;  // scratch: drawing allocates nothing once warm
    mutable const Mesh* _drawnFrom = nullptr;
    mutable uint32_t _drawnFromVersion = 0;

    PrimitiveType _primitive = PrimitiveType::BevelledBox;
    float _bevel = 0.1f;
};

}  // namespace Engine
