/*
 * Moves a mesh's vertices with its bones on the CPU. SkinMatrices combines each bone's current
 * placement with its bind pose, and SkinVertex blends those matrices by a vertex's weights.
 * DrawMesh does this in the renderer's space and keeps the result between calls, while
 * SkinnedVertices works in world space and computes afresh each time. Bones, BindPoses and the
 * bone numbers in the mesh's weights are matched by index, so reordering one means reordering all.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Scalar.h"

namespace Engine {

namespace {

// Built by the same formula as DrawItem::Model in the render queue, so vertices brought into
// renderer space here land in the right place when drawn with that matrix.
Matrix4x4 WorldMatrix(const Transform& t) { return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()); }

// Compares exactly: with a tolerance, very small bone movements would leave the drawn mesh
// standing still.
bool SameMatrices(const std::vector<Matrix4x4>& a, const std::vector<Matrix4x4>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                if (a[i].m[c][r] != b[i].m[c][r]) return false;
            }
        }
    }
    return true;
}

// The weighted blend of the vertex's bones applied to `p` (as a point) and `n` (as a normal, through
// `normalSkin`, the inverse transposes). False when the vertex has no usable weight.
bool SkinVertex(const BoneWeight& w, const std::vector<Matrix4x4>& skin, const std::vector<Matrix4x4>* normalSkin,
                Vector3 p, Vector3 n, Vector3& outP, Vector3& outN) {
    Vector3 sumP, sumN;
    float total = 0.0f;
    for (size_t k = 0; k < 4; ++k) {
        const float weight = w.Weights[k];
        const int bone = w.Bones[k];
        if (weight <= 0.0f || bone < 0 || static_cast<size_t>(bone) >= skin.size()) continue;
        const auto b = static_cast<size_t>(bone);
        sumP += skin[b].MultiplyPoint3x4(p) * weight;
        if (normalSkin) sumN += (*normalSkin)[b].MultiplyVector(n) * weight;
        total += weight;
    }
    // Dividing by the weight actually used makes up for skipped bones. With weights 0.5 and 0.25
    // taking a point to x = 3 and x = 6, the sum is 3, the total 0.75 and the result x = 4. On
    // false the outputs are untouched, and the caller must fill them.
    if (total <= 0.0f) return false;
    outP = sumP / total;
    outN = sumN.Normalized();
    return true;
}

}  // namespace

// The cached mesh and its matrices are left out, so the copy's first DrawMesh builds its own.
// Bones still point at the original's transforms until they are remapped or replaced.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other),
      SharedMesh(other.SharedMesh),
      Bones(other.Bones),
      BindPoses(other.BindPoses),
      _primitive(other._primitive),
      _bevel(other._bevel) {}

// Replaces SharedMesh, including a custom mesh set earlier.
void SkinnedMeshRenderer::SetPrimitive(PrimitiveType primitive) {
    _primitive = primitive;
    RebuildPrimitive();
}

void SkinnedMeshRenderer::SetBevel(float bevel) {
    _bevel = Engine::Clamp(bevel, 0.0f, 0.5f);
    RebuildPrimitive();
}

void SkinnedMeshRenderer::RebuildPrimitive() {
    SharedMesh = _primitive == PrimitiveType::BevelledBox ? std::make_shared<const Mesh>(Mesh::MakeBevelledBox(_bevel))
                                                          : Mesh::Primitive(_primitive);
}

std::vector<SkinnedMeshRenderer::BonePlacement> SkinnedMeshRenderer::BindPlacements() const {
    std::vector<BonePlacement> out;
    out.reserve(BindPoses.size());
    for (const Matrix4x4& bind : BindPoses) {
        // The bind matrix takes renderer space to bone space; its inverse is the bone's placement.
        const Matrix4x4 m = bind.Inverse();
        // The fourth column is the position, and the length of each of the first three is the
        // scale on that axis: a column (0, 2, 0) gives scale 2 and direction (0, 1, 0). A
        // zero-length axis is not divided.
        BonePlacement p;
        p.Position = {m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)};
        Vector3 axes[3];
        for (int c = 0; c < 3; ++c) axes[c] = {m.Get(0, c), m.Get(1, c), m.Get(2, c)};
        p.Scale = {axes[0].Magnitude(), axes[1].Magnitude(), axes[2].Magnitude()};
        for (int c = 0; c < 3; ++c) {
            if (p.Scale[c] > 0.0f) axes[c] = axes[c] / p.Scale[c];
        }
        p.Rotation = Quaternion::LookRotation(axes[2], axes[1]);
        out.push_back(p);
    }
    return out;
}

void SkinnedMeshRenderer::SetBindPlacements(const std::vector<BonePlacement>& placements) {
    BindPoses.clear();
    for (const BonePlacement& p : placements)
        BindPoses.push_back(Matrix4x4::TRS(p.Position, p.Rotation, p.Scale).Inverse());
}

void SkinnedMeshRenderer::CaptureBindPoses() {
    BindPoses.clear();
    const Matrix4x4 rendererWorld = HasOwner() ? WorldMatrix(GetTransform()) : Matrix4x4::Identity();
    for (const Ref<Transform>& bone : Bones) {
        // Takes mesh space to bone space. With the renderer at x = 10 and the bone at 12, a vertex
        // at 0 becomes -2 for the bone; once the bone moves to 13, the vertex lands at world x =
        // 11. A missing bone still gets an entry, so later indices stay aligned.
        BindPoses.push_back(bone ? WorldMatrix(*bone).Inverse() * rendererWorld : Matrix4x4::Identity());
    }
}

void SkinnedMeshRenderer::SkinMatrices(bool local, std::vector<Matrix4x4>& skin) const {
    const Matrix4x4 rendererWorld = HasOwner() ? WorldMatrix(GetTransform()) : Matrix4x4::Identity();
    const Matrix4x4 toLocal = local ? rendererWorld.Inverse() : Matrix4x4::Identity();
    // A bone missing or destroyed keeps its bind pose: its vertices stay where the mesh has them.
    skin.assign(Bones.size(), local ? Matrix4x4::Identity() : rendererWorld);
    for (size_t i = 0; i < Bones.size(); ++i) {
        // Products apply right to left: bind pose, bone, then optionally back to renderer space. A
        // bone without a bind pose also keeps the resting matrix, so the mesh draws unposed until
        // poses are captured or set.
        if (Bones[i] && i < BindPoses.size()) skin[i] = toLocal * WorldMatrix(*Bones[i]) * BindPoses[i];
    }
}

std::vector<Vector3> SkinnedMeshRenderer::SkinnedVertices() const {
    std::vector<Vector3> out;
    if (!SharedMesh) return out;
    const Matrix4x4 rendererWorld = HasOwner() ? WorldMatrix(GetTransform()) : Matrix4x4::Identity();
    std::vector<Matrix4x4> skin;
    SkinMatrices(false, skin);
    const Mesh& mesh = *SharedMesh;
    out.reserve(mesh.Vertices.size());
    for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
        const Vector3 p = mesh.Vertices[v];
        Vector3 skinned, unused;
        // Vertices without usable weights follow the renderer itself.
        if (v >= mesh.BoneWeights.size() || !SkinVertex(mesh.BoneWeights[v], skin, nullptr, p, {}, skinned, unused)) {
            skinned = rendererWorld.MultiplyPoint3x4(p);
        }
        out.push_back(skinned);
    }
    return out;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::DrawMesh() const {
    if (!SharedMesh) return nullptr;
    if (Bones.empty()) return SharedMesh;
    const Mesh& source = *SharedMesh;
    std::vector<Matrix4x4>& skin = _skin;
    SkinMatrices(true, skin);
    const bool sameSource = _drawn && _drawnFrom == &source && _drawnFromVersion == source.Version;
    if (sameSource && SameMatrices(skin, _drawnSkin)) return _drawn;
    // The same object is rewritten on each change, so a pointer kept from an earlier call shows
    // the new pose.
    if (!_drawn) _drawn = std::make_shared<Mesh>();
    Mesh& out = *_drawn;
    if (!sameSource) {
        // Everything but the skinned positions and normals is the source's.
        out.Name = source.Name;
        out.Uvs = source.Uvs;
        out.Indices = source.Indices;
        out.Colors = source.Colors;
        out.BoneWeights.clear();
    }
    std::vector<Matrix4x4>& normalSkin = _normalSkin;
    normalSkin.clear();
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With x scaled
    // by 2, normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched edge (2,
    // -1, 0).
    for (const Matrix4x4& s : skin) normalSkin.push_back(s.Inverse().Transpose());
    const size_t count = source.Vertices.size();
    out.Vertices.resize(count);
    out.Normals.resize(count);
    for (size_t v = 0; v < count; ++v) {
        const Vector3 p = source.Vertices[v];
        const Vector3 n = v < source.Normals.size() ? source.Normals[v] : Vector3::Up();
        if (v >= source.BoneWeights.size() ||
            !SkinVertex(source.BoneWeights[v], skin, &normalSkin, p, n, out.Vertices[v], out.Normals[v])) {
            out.Vertices[v] = p;
            out.Normals[v] = n;
        }
    }
    // A source without normals gets smooth ones from the skinned shape.
    if (source.Normals.empty()) {
        // Version is put back so that one skinning pass raises it by exactly one, whatever
        // RecalculateNormals does to it.
        const uint32_t version = out.Version;
        out.RecalculateNormals();
        out.Version = version;
    }
    _drawnFrom = &source;
    _drawnFromVersion = source.Version;
    _drawnSkin = skin;
    ++out.Version;
    return _drawn;
}

// References are replaced in place, which keeps the bone order that the bind poses and weights
// rely on.
void SkinnedMeshRenderer::RemapReferences(const ReferenceMap& map) {
    for (Ref<Transform>& b : Bones) map.RemapInPlace(b);
}

}  // namespace Engine
