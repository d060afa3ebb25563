#include "platform/render/ModelRenderer.h"

namespace Engine {

ModelRenderer::ModelRenderer(const ModelRenderer& other)
    : Renderer(other),
      ModelAsset(other.ModelAsset),
      _pose(other._pose),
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
    _pose.assign(model ? model->Nodes().size() : 0, NodePose{});
}

int ModelRenderer::NodeIndex(std::string_view name) const {
    const Model* model = ModelAsset.Get();
    return model ? model->FindNode(name) : -1;
}

void ModelRenderer::SetNodeRotation(int node, Quaternion localRotation) {
    SyncPose();
    if (node < 0 || static_cast<size_t>(node) >= _pose.size()) return;
    NodePose& p = _pose[static_cast<size_t>(node)];
    if (p.HasRotation && p.Rotation == localRotation) return;
    p.HasRotation = true;
    p.Rotation = localRotation;
    ++_poseVersion;
}

void ModelRenderer::SetNodeOffset(int node, Vector3 localOffset) {
    SyncPose();
    if (node < 0 || static_cast<size_t>(node) >= _pose.size()) return;
    NodePose& p = _pose[static_cast<size_t>(node)];
    if (p.Offset == localOffset) return;
    p.Offset = localOffset;
    ++_poseVersion;
}

Quaternion ModelRenderer::NodeRotation(int node) const {
    SyncPose();
    const Model* model = ModelAsset.Get();
    if (!model || node < 0 || static_cast<size_t>(node) >= _pose.size()) return Quaternion::Identity();
    const NodePose& p = _pose[static_cast<size_t>(node)];
    return p.HasRotation ? p.Rotation : model->Nodes()[static_cast<size_t>(node)].Rotation;
}

void ModelRenderer::ResetPose() {
    SyncPose();
    for (NodePose& p : _pose) p = NodePose{};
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
        const NodePose& p = _pose[static_cast<size_t>(i)];
        m = Matrix4x4::TRS(n.Position + p.Offset, p.HasRotation ? p.Rotation : n.Rotation, n.Scale) * m;
    }
    return m;
}

void ModelRenderer::Rebuild() const {
    const Model* model = ModelAsset.Get();
    if (!_merged) _merged = std::make_shared<Mesh>();
    Mesh& out = *_merged;
    out.Name = model ? model->Name : "";
    out.Vertices.clear();
    out.Normals.clear();
    out.Colors.clear();
    out.Indices.clear();
    out.Uvs.clear();
    if (!model) return;
    const std::vector<ModelNode>& nodes = model->Nodes();
    const auto& meshes = model->Meshes();
    std::vector<Matrix4x4>& world = _nodeMatrices;  // kept: a posed character rebuilds every frame
    world.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        const NodePose& p = _pose[i];
        const Matrix4x4 local = Matrix4x4::TRS(n.Position + p.Offset, p.HasRotation ? p.Rotation : n.Rotation, n.Scale);
        world[i] =
            n.Parent >= 0 && static_cast<size_t>(n.Parent) < i ? world[static_cast<size_t>(n.Parent)] * local : local;
        if (n.MeshIndex < 0 || static_cast<size_t>(n.MeshIndex) >= meshes.size()) continue;
        const Mesh& mesh = *meshes[static_cast<size_t>(n.MeshIndex)];
        const Matrix4x4 normalMatrix = world[i].Inverse().Transpose();
        const auto base = static_cast<uint32_t>(out.Vertices.size());
        for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
            out.Vertices.push_back(world[i].MultiplyPoint3x4(mesh.Vertices[v]));
            const Vector3 normal = v < mesh.Normals.size() ? mesh.Normals[v] : Vector3::Up();
            out.Normals.push_back(normalMatrix.MultiplyVector(normal).Normalized());
            out.Colors.push_back(v < mesh.Colors.size() ? mesh.Colors[v] : Color::White());
        }
        for (uint32_t index : mesh.Indices) out.Indices.push_back(base + index);
    }
}

std::shared_ptr<const Mesh> ModelRenderer::DrawMesh() const {
    const Model* model = ModelAsset.Get();
    if (!model) return nullptr;
    SyncPose();
    const uint32_t version = model->Version();
    if (!_merged || _builtFor != model || _builtModelVersion != version || _builtPoseVersion != _poseVersion) {
        Rebuild();
        _builtFor = model;
        _builtModelVersion = version;
        _builtPoseVersion = _poseVersion;
        ++_merged->Version;
    }
    if (_merged->Indices.empty()) return nullptr;
    return _merged;
}

}  // namespace Engine
