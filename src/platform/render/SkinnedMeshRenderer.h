#pragma once
// A renderer whose vertices follow bone transforms: each vertex is weighted to up to four bones
// (Mesh::BoneWeights) and moves with them relative to their bind poses.
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() { RebuildPrimitive(); }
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
    // A skinned copy in this renderer's local space, for drawing.
    std::shared_ptr<const Mesh> DrawMesh() const override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    void RebuildPrimitive();

    PrimitiveType _primitive = PrimitiveType::BevelledBox;
    float _bevel = 0.1f;
};

}  // namespace Engine
