#pragma once
// A model: a tree of named nodes, each with a local placement and optionally a mesh whose vertex
// colours carry the model's material colours. Read from glTF 2.0 files (.gltf with embedded or
// neighbouring buffers, or .glb), so models from any modelling tool drop in; our own generated
// models are written back as .gltf.
//
// Axes: glTF is right-handed (+Y up, +Z the model's front); the engine is left-handed with +Z
// forward, so x is mirrored on the way in and out (positions and normals negate x, rotations
// negate y and z, triangles swap their winding). A model faces +Z in both.
//
// Loading is lazy: LoadFile only names the file; the first question about nodes or meshes reads
// it. A missing or damaged file gives one log line and an empty model (nothing drawn), never a crash.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/ContentFiles.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace Engine {

struct ModelNode {
    std::string Name;
    int Parent = -1;  // index into Nodes(), always lower than the node's own index; -1 for roots
    Vector3 Position{};
    Quaternion Rotation = Quaternion::Identity();
    Vector3 Scale{1, 1, 1};
    int MeshIndex = -1;  // into Meshes(); -1 for nodes without a mesh
};

// A node's pose over the model's own placement (procedural animation): a rotation replacing its
// local rotation, an offset added to its local position.
struct ModelNodePose {
    bool HasRotation = false;
    Quaternion Rotation = Quaternion::Identity();
    Vector3 Offset{};
};

class Model final : public Asset {
public:
    // Largest model file read (and largest file a model may name).
    static constexpr size_t MaxFileBytes = 64u * 1024u * 1024u;
    // All the buffers of one model together (however often one file or chunk is named), and the
    // files it names together.
    static constexpr size_t MaxBufferBytes = 64u * 1024u * 1024u;
    static constexpr size_t MaxBuffers = 4096;
    // Nodes, vertices and indices (all meshes together) beyond these are refused as damage rather
    // than drawn.
    static constexpr size_t MaxNodes = 4096;
    static constexpr size_t MaxVertices = 4u * 1024u * 1024u;
    static constexpr size_t MaxIndices = 3 * MaxVertices;
    // Deepest nesting of lists and objects in the JSON part (glTF itself needs about six).
    static constexpr size_t MaxJsonDepth = 64;

    Model() = default;
    explicit Model(std::string name) : Asset(std::move(name)) {}

    // Names the file to read on first use (relative to the working folder, like image files).
    void LoadFile(const std::string& path);
    // The same for a model named by content: reads the file it resolved to, keeps the content path.
    void LoadFile(const ContentPath& path);
    const std::string& SourcePath() const { return _path; }

    // Replaces the content with a glTF document (JSON text or .glb bytes). `folder` is where
    // buffers and images named by relative URIs are looked up; they must stay inside it (as
    // content paths in a content folder do; empty: the document may name no file). False with a
    // reason (the model is left empty).
    bool Parse(const std::string& bytes, const std::string& folder, std::string& error);
    // The same for a model at content path `modelFolder`/...: the files it names are content
    // paths next to it, resolved in `content` like every other content path.
    bool Parse(const std::string& bytes, const ContentFolder& content, const std::string& modelFolder,
               std::string& error);

    const std::vector<ModelNode>& Nodes() const;
    const std::vector<std::shared_ptr<const Mesh>>& Meshes() const;
    // Index of the first node of that name, or -1.
    int FindNode(std::string_view name) const;
    // True once a read failed (the model stays empty).
    bool Failed() const {
        EnsureLoaded();
        return _failed;
    }
    // Why the file could not be read (empty unless Failed()).
    const std::string& ReadError() const {
        EnsureLoaded();
        return _readError;
    }
    // Bumped whenever the content changes (renderers rebuild their cached meshes).
    uint32_t Version() const {
        EnsureLoaded();
        return _version;
    }

    // Every node's mesh placed by the node tree, as one mesh in the model's space. `pose` holds one
    // entry per node (null: the model's own placement); `nodeMatrices` is the caller's scratch.
    void BuildMesh(const ModelNodePose* pose, std::vector<Matrix4x4>& nodeMatrices, Mesh& out) const;
    // That mesh unposed, built once per content version and shared by every renderer that draws
    // the model unposed (so they draw as instances of one mesh). Null when it has no triangles.
    std::shared_ptr<const Mesh> RestMesh() const;

    // Building in code (the content tool's generated models).
    int AddNode(ModelNode node);
    int AddMesh(Mesh mesh);
    void Clear();

    // The model as a self-contained .gltf document (buffers embedded as a data URI), or empty with
    // `error` set.
    std::string ToGltf(std::string& error) const;

private:
    void EnsureLoaded() const;
    bool Parse(const std::string& bytes, const ContentFolder* content, const std::string& modelFolder,
               std::string& error);
    bool ParseChecked(const std::string& bytes, const ContentFolder* content, const std::string& modelFolder,
                      std::string& error);

    std::string _path;            // as content names it
    std::filesystem::path _file;  // where it is read from
    std::filesystem::path _root;  // the content folder it was found in (empty: named by code)
    mutable bool _pending = false;
    mutable bool _failed = false;
    mutable std::string _readError;
    mutable std::vector<ModelNode> _nodes;
    mutable std::vector<std::shared_ptr<const Mesh>> _meshes;
    mutable uint32_t _version = 1;
    mutable std::shared_ptr<Mesh> _rest;
    mutable uint32_t _restVersion = 0;
};

}  // namespace Engine
