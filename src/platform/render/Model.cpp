/*
 * Keeps a model's node and mesh lists, reads them on demand through EnsureLoaded, and flattens the
 * node tree into a single mesh. Every edit raises _version, which RestMesh compares with the
 * version it last built from. BuildMesh places all nodes in one forward pass, so it depends on
 * parents standing before their children.
 */
#include "platform/render/Model.h"

namespace Engine {

const std::vector<ModelNode>& Model::Nodes() const {
    EnsureLoaded();
    return _nodes;
}

const std::vector<std::shared_ptr<const Mesh>>& Model::Meshes() const {
    EnsureLoaded();
    return _meshes;
}

int Model::FindNode(std::string_view name) const {
    EnsureLoaded();
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

void Model::BuildMesh(const ModelNodePose* pose, std::vector<Matrix4x4>& world, Mesh& out) const {
    out.Name = Name;
    out.Vertices.clear();
    out.Normals.clear();
    out.Colors.clear();
    out.Indices.clear();
    out.Uvs.clear();
    const std::vector<ModelNode>& nodes = Nodes();
    world.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        const ModelNodePose p = pose ? pose[i] : ModelNodePose{};
        const Matrix4x4 local = Matrix4x4::TRS(n.Position + p.Offset, p.HasRotation ? p.Rotation : n.Rotation, n.Scale);
        // A lower parent index means that matrix is already filled in; any other parent value
        // makes the node a root.
        world[i] =
            n.Parent >= 0 && static_cast<size_t>(n.Parent) < i ? world[static_cast<size_t>(n.Parent)] * local : local;
        if (n.MeshIndex < 0 || static_cast<size_t>(n.MeshIndex) >= _meshes.size()) continue;
        const Mesh& mesh = *_meshes[static_cast<size_t>(n.MeshIndex)];
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1), normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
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

std::shared_ptr<const Mesh> Model::RestMesh() const {
    // Version() performs a pending read first, so the comparison is with the loaded content.
    const uint32_t version = Version();
    if (!_rest || _restVersion != version) {
        // A new mesh rather than an edit: a renderer still drawing the old one keeps it intact.
        auto rest = std::make_shared<Mesh>();
        std::vector<Matrix4x4> scratch;
        BuildMesh(nullptr, scratch, *rest);
        _rest = std::move(rest);
        _restVersion = version;
    }
    if (_rest->Indices.empty()) return nullptr;
    return _rest;
}

int Model::AddNode(ModelNode node) {
    // A read still pending would clear the lists later and take the new node with them.
    EnsureLoaded();
    // A parent must come first (the draw walks the list once, parents before children).
    if (node.Parent >= static_cast<int>(_nodes.size())) node.Parent = -1;
    // A mesh has to be added before the node that uses it; otherwise the node stays but draws
    // nothing.
    if (node.MeshIndex >= static_cast<int>(_meshes.size())) node.MeshIndex = -1;
    _nodes.push_back(std::move(node));
    ++_version;
    return static_cast<int>(_nodes.size() - 1);
}

int Model::AddMesh(Mesh mesh) {
    EnsureLoaded();
    _meshes.push_back(std::make_shared<const Mesh>(std::move(mesh)));
    ++_version;
    return static_cast<int>(_meshes.size() - 1);
}

void Model::Clear() {
    // Forgets a file not yet read, so it cannot fill the model again later.
    _pending = false;
    _failed = false;
    _nodes.clear();
    _meshes.clear();
    ++_version;
}

}  // namespace Engine
