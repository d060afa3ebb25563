#include "platform/render/ModelRenderer.h"

#include <atomic>

namespace Engine {

namespace {
uint32_t NextBuild() {
    static std::atomic<uint32_t> builds{1};
    return ++builds;
}
}  // namespace

ModelRenderer::ModelRenderer(const ModelRenderer& other)
    : Renderer(other),
      ModelAsset(other.ModelAsset),
      _pose(other._pose),
      _posed(other._posed),
      _poseFor(other._poseFor),
      _poseModelVersion(other._poseModelVersion),
      _poseVersion(other._poseVersion) {
    // The drawn mesh is the copy's own (a shared one would move with the original's pose).
}

void ModelRenderer::SyncPose() const {
    const Model* model = ModelAsset.Get();
    const uint32_t version = model ? model->Version() : 0;
    if (model == _poseFor && version == _poseModelVersion) return;
    _poseFor = model;
    _poseModelVersion = version;
    _pose.assign(model ? model->Nodes().size() : 0, ModelNodePose{});
    _posed = false;
}

int ModelRenderer::NodeIndex(std::string_view name) const {
    const Model* model = ModelAsset.Get();
    return model ? model->FindNode(name) : -1;
}

void ModelRenderer::SetNodeRotation(int node, Quaternion localRotation) {
    SyncPose();
    if (node < 0 || static_cast<size_t>(node) >= _pose.size()) return;
    ModelNodePose& p = _pose[static_cast<size_t>(node)];
    if (p.HasRotation && p.Rotation == localRotation) return;
    p.HasRotation = true;
    p.Rotation = localRotation;
    _posed = true;
    ++_poseVersion;
}

void ModelRenderer::SetNodeOffset(int node, Vector3 localOffset) {
    SyncPose();
    if (node < 0 || static_cast<size_t>(node) >= _pose.size()) return;
    ModelNodePose& p = _pose[static_cast<size_t>(node)];
    if (p.Offset == localOffset) return;
    p.Offset = localOffset;
    _posed = true;
    ++_poseVersion;
}

Quaternion ModelRenderer::NodeRotation(int node) const {
    SyncPose();
    const Model* model = ModelAsset.Get();
    if (!model || node < 0 || static_cast<size_t>(node) >= _pose.size()) return Quaternion::Identity();
    const ModelNodePose& p = _pose[static_cast<size_t>(node)];
    return p.HasRotation ? p.Rotation : model->Nodes()[static_cast<size_t>(node)].Rotation;
}

void ModelRenderer::ResetPose() {
    SyncPose();
    for (ModelNodePose& p : _pose) p = ModelNodePose{};
    _posed = false;
    ++_poseVersion;
}

Matrix4x4 ModelRenderer::NodeMatrix(int node) const {
    SyncPose();
    const Model* model = ModelAsset.Get();
    if (!model || node < 0 || static_cast<size_t>(node) >= _pose.size()) return Matrix4x4::Identity();
    const std::vector<ModelNode>& nodes = model->Nodes();
    Matrix4x4 m = Matrix4x4::Identity();
    // Walk up the parents (each parent index is lower, so this ends).
    for (int i = node; i >= 0; i = nodes[static_cast<size_t>(i)].Parent) {
        const ModelNode& n = nodes[static_cast<size_t>(i)];
        const ModelNodePose& p = _pose[static_cast<size_t>(i)];
        m = Matrix4x4::TRS(n.Position + p.Offset, p.HasRotation ? p.Rotation : n.Rotation, n.Scale) * m;
    }
    return m;
}

std::shared_ptr<const Mesh> ModelRenderer::DrawMesh() const {
    const Model* model = ModelAsset.Get();
    if (!model) return nullptr;
    // Unposed: the model's rest mesh, and no pose of its own to size (a unit made each second
    // allocates nothing to be drawn).
    if (!_posed) return model->RestMesh();
    SyncPose();  // a new model drops the pose
    if (!_posed) return model->RestMesh();
    const uint32_t version = model->Version();
    if (!_merged || _builtFor != model || _builtModelVersion != version || _builtPoseVersion != _poseVersion) {
        if (!_merged) _merged = std::make_shared<Mesh>();
        model->BuildMesh(_pose.data(), _nodeMatrices, *_merged);
        _builtFor = model;
        _builtModelVersion = version;
        _builtPoseVersion = _poseVersion;
        // Numbered apart from every other build, so a change from the rest mesh always reads as new.
        _merged->Version = NextBuild();
    }
    if (_merged->Indices.empty()) return nullptr;
    return _merged;
}

}  // namespace Engine
