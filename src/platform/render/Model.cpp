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

int Model::AddNode(ModelNode node) {
    EnsureLoaded();
    // A parent must come first (the draw walks the list once, parents before children).
    if (node.Parent >= static_cast<int>(_nodes.size())) node.Parent = -1;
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
    _pending = false;
    _failed = false;
    _nodes.clear();
    _meshes.clear();
    ++_version;
}

}  // namespace Engine
