#pragma once
// Draws a model asset: every node's mesh placed by the node tree, with the model's colours (vertex
// colours) multiplied by the renderer's material colour (white when it has none, so tint effects
// on the material still work on models).
//
// The pose: each node keeps the model's placement unless a pose rotation or offset is set on it
// (procedural animation moves limb nodes this way); the drawn mesh is rebuilt only when the pose
// or the model changed. Unposed, a renderer draws the model's shared rest mesh, so every renderer
// of one model draws the same mesh (the front end draws those together).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"

namespace Engine {

class ModelRenderer final : public Renderer {
public:
    ModelRenderer() = default;
    ModelRenderer(const ModelRenderer& other);
    ModelRenderer& operator=(const ModelRenderer&) = delete;

    Ref<Model> ModelAsset;

    // Index of the model's node of that name, or -1 (no model, or no such node).
    int NodeIndex(std::string_view name) const;
    // Pose of one node, replacing the model's local rotation / adding to its local position.
    void SetNodeRotation(int node, Quaternion localRotation);
    void SetNodeOffset(int node, Vector3 localOffset);
    Quaternion NodeRotation(int node) const;
    // Every node back to the model's own placement.
    void ResetPose();
    // Where a node sits in this renderer's local space (for attaching and tests).
    Matrix4x4 NodeMatrix(int node) const;

    // The posed model as one mesh in the renderer's local space; null when there is nothing to draw.
    // The model's rest mesh until a pose is set (again after ResetPose).
    std::shared_ptr<const Mesh> DrawMesh() const override;

private:
    void SyncPose() const;

    mutable std::vector<ModelNodePose> _pose;
    mutable bool _posed = false;  // a rotation or offset was set since the last reset
    mutable const Model* _poseFor = nullptr;
    mutable uint32_t _poseModelVersion = 0;
    uint32_t _poseVersion = 1;
    mutable std::shared_ptr<Mesh> _merged;
    mutable std::vector<Matrix4x4> _nodeMatrices;
    mutable const Model* _builtFor = nullptr;
    mutable uint32_t _builtModelVersion = 0;
    mutable uint32_t _builtPoseVersion = 0;
};

}  // namespace Engine
